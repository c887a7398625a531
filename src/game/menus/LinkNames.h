#pragma once

// Names of the addresses in data/links.json that the menus and dialogs open. The game's
// own store page is not among them: it comes from the application id.
namespace game::links {

inline constexpr char kDeveloperPage[] = "developerPage";
inline constexpr char kCrossPromotedGame[] = "crossPromotedGame";
inline constexpr char kPrivacyPolicy[] = "privacyPolicy";
inline constexpr char kTermsAndConditions[] = "termsAndConditions";

}  // namespace game::links
