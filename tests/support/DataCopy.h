#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataTables.h"
#include "support/TempDir.h"

namespace testsupport {

// A copy of the game's data tables that the program reads while this lives
// ($MECHAMORPH_DATA), with files replaced to show how the game takes broken data.
class DataCopy {
  public:
    DataCopy() {
        std::filesystem::copy(content::DataTables::defaultDirectory(), dir_.path(),
                              std::filesystem::copy_options::recursive);
        ::setenv("MECHAMORPH_DATA", dir_.path().c_str(), 1);
    }
    ~DataCopy() { ::unsetenv("MECHAMORPH_DATA"); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    void replace(const std::string& file, const std::string& text) const {
        std::ofstream(dir_.path() / file, std::ios::trunc) << text;
    }
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    TempDir dir_;
};

}  // namespace testsupport
