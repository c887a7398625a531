/*
 * Describes component and record types at run time, so that fields, operations, routines and
 * signals can be reached by name with values of one common type. ValueTraits converts between C++
 * types and Value; the builders use it to wrap member pointers in type-erased functions, which
 * they store in TypeInfo and RecordInfo. Registry creates an entry on first request, registers the
 * base type before the type's own members, and then lets the type's `describe` fill it in through
 * a builder.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace engine {

class Collider;
struct Collision;
// Only declared here. Code that instantiates the registration templates needs the full definition,
// since they test inheritance and take the addresses of its members.
class Component;
class Routine;

// How a value is to be understood, which is not always how it is stored: an enum travels as an
// int, and a list as either a live view or a whole vector inside std::any.
enum class ValueKind {
    None,
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    Quat,
    Color,
    Object,
    Component,
    List,
    Record,
    Other
};

std::string_view valueKindName(ValueKind kind);

// For the simple kinds `typeName` stays empty and the kind says it all. Types without traits are
// reported as Other with their C++ name.
struct ParamInfo {
    ValueKind kind = ValueKind::None;
    std::string typeName;
    std::span<const std::string_view> enumNames;  // an enum's names by value, when it has them
};

// A field with its type erased. `self` must be what the accessor casts back from: a Component
// pointer turned into void* for component fields, and the record's own address for record fields.
// Passing a derived component pointer directly as void* may give the wrong address.
struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    std::string typeName;  // component type of a component handle, record or enum name
    std::span<const std::string_view> enumNames;
    std::function<Value(void* self)> get;
    // Returns false and leaves the field untouched when the value does not convert.
    std::function<bool(void* self, const Value&)> set;  // empty for read-only fields
    // Lists: the element type, and writing the list one element at a time (empty when the
    // elements are not reflected). Record elements are edited in place through `get`.
    ParamInfo element;
    // Growing appends default elements and shrinking drops the last ones. `setAt` never grows the
    // list, so call this first when writing more elements than it holds.
    std::function<void(void* self, size_t count)> resize;
    std::function<bool(void* self, size_t index, const Value&)> setAt;
};

struct OpInfo {
    std::string name;
    std::vector<ParamInfo> params;
    ValueKind result = ValueKind::None;
    // Converts the arguments by the parameter types; on a mismatch returns nothing and says
    // why in `error`.
    std::function<std::optional<Value>(Component&, std::span<const Value>, std::string* error)>
        invoke;
    std::string signature() const;
};

// A signal other components' operations can be bound to by name (a button's click).
struct EventInfo {
    std::string name;
    std::vector<ParamInfo> params;  // what the signal passes to a binding without a fixed argument
    std::function<void(void* self, Component& target, std::string operation,
                       std::optional<Value> argument)>
        bind;
};

// The counterpart of OpInfo for routines: `make` checks and converts its arguments in the same way
// but hands the Routine itself to the caller instead of a Value.
struct RoutineInfo {
    std::string name;
    std::vector<ParamInfo> params;
    std::function<std::optional<Routine>(Component&, std::span<const Value>, std::string* error)>
        make;
};

// Life-cycle steps a component type overrides; the engine schedules (or sends) only those.
enum Hook : uint32_t {
    // Each step has a bit of its own, so a type's set is a plain OR. A type with its own update
    // and onTriggerEnter has 1 | 8 = 9.
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
    kHookCollisionEnter = 1u << 6,
    kHookCollisionStay = 1u << 7,
    kHookCollisionExit = 1u << 8,
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view name) const;
};

// Entries live on the heap and stay in the registry, so pointers to them, `base` included, remain
// valid as more types are registered.
struct TypeInfo {
    std::string name;
    // Null for Component itself, which ends every walk up the chain.
    const TypeInfo* base = nullptr;
    // Also empty for a type that has no default constructor.
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;
    std::vector<EventInfo> events;
    // Includes the bits of the bases, so a caller need not walk the chain for them.
    uint32_t hooks = 0;

    // These search the type and then its bases.
    const FieldInfo* findField(std::string_view name) const;
    const OpInfo* findOp(std::string_view name) const;
    const EventInfo* findEvent(std::string_view name) const;
    const RoutineInfo* findRoutine(std::string_view name) const;
    bool isA(const TypeInfo& other) const;
    bool isA(std::string_view typeName) const;
};

// ---- How C++ types map onto reflected values -------------------------------------------

template <class T>
struct ValueTraits;

// True when a ValueTraits specialization exists. The primary template is declared without a body,
// so any other type fails this test quietly and the callers can fall back to std::any.
template <class T>
concept Reflectable = requires {
    ValueTraits<T>::kind;
};

// A record opts in by declaring kRecordName; its fields come from an optional `describe`.
template <class T>
concept DescribedRecord = requires(T& r) {
    { T::kRecordName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept ComponentType = std::derived_from<T, Component>;

// Traits for types that Value holds directly. fromValue accepts only the exact alternative, so an
// int is not taken for a bool nor a float for an int.
#define MM_SIMPLE_TRAITS(Type, Kind)                           \
    template <>                                                \
    struct ValueTraits<Type> {                                 \
        static constexpr ValueKind kind = ValueKind::Kind;     \
        static std::string typeName() { return {}; }           \
        static Value toValue(const Type& v) { return v; }      \
        static std::optional<Type> fromValue(const Value& v) { \
            if (auto* p = std::get_if<Type>(&v)) return *p;    \
            return std::nullopt;                               \
        }                                                      \
    };

MM_SIMPLE_TRAITS(int, Int)
MM_SIMPLE_TRAITS(bool, Bool)
MM_SIMPLE_TRAITS(std::string, String)
MM_SIMPLE_TRAITS(Vec2, Vec2)
MM_SIMPLE_TRAITS(Vec3, Vec3)
MM_SIMPLE_TRAITS(Quat, Quat)
MM_SIMPLE_TRAITS(Color, Color)
MM_SIMPLE_TRAITS(Ref<GameObject>, Object)
#undef MM_SIMPLE_TRAITS

template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static std::string typeName() { return {}; }
    static Value toValue(float v) { return v; }
    static std::optional<float> fromValue(const Value& v) {
        if (auto* f = std::get_if<float>(&v)) return *f;
        // An int is accepted where a float is wanted: 3 becomes 3.0f. The conversion does not work
        // the other way round.
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        return std::nullopt;
    }
};

// An enum's names, in the order of its values from 0, declared beside it with
// MM_ENUM_NAMES so data files can write them instead of numbers.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

// The generated function is found through the enum's namespace, so use the macro there. A name's
// position is its value: in ("Idle", "Run"), "Run" stands for 1, which means the enum has to count
// from 0 without gaps.
#define MM_ENUM_NAMES(Enum, ...)                                   \
    inline std::span<const std::string_view> enumNames(Enum) {     \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
        return names;                                              \
    }

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static constexpr ValueKind kind = ValueKind::Enum;
    static std::string typeName() { return demangledName(typeid(E)); }
    static std::span<const std::string_view> names() {
        // The argument only selects the overload; its value is ignored. Enums declared without
        // names give an empty span.
        if constexpr (NamedEnum<E>) return enumNames(E{});
        return {};
    }
    // Value has no alternative for each enum, so the number is stored and fromValue casts it back.
    static Value toValue(E v) { return static_cast<int>(v); }
    static std::optional<E> fromValue(const Value& v) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<E>(*i);
        return std::nullopt;
    }
};

// Any reflected value, passed through as it is.
template <>
struct ValueTraits<Value> {
    static constexpr ValueKind kind = ValueKind::Other;
    static std::string typeName() { return "value"; }
    static Value toValue(const Value& v) { return v; }
    // Never fails, so an operation with a Value parameter takes whatever it is given.
    static std::optional<Value> fromValue(const Value& v) { return v; }
};

// Handles of every component type share the Ref<Component> alternative. The concrete type is left
// to `typeName` and is checked again on the way back.
template <ComponentType C>
struct ValueTraits<Ref<C>> {
    static constexpr ValueKind kind = ValueKind::Component;
    static std::string typeName() { return std::string(C::kTypeName); }
    // Goes through the live pointer, so a handle whose target was destroyed comes out as null.
    static Value toValue(const Ref<C>& v) { return Ref<Component>(v.get()); }
    static std::optional<Ref<C>> fromValue(const Value& v) {
        // No value and a null handle both mean "no reference" and succeed with an empty handle. A
        // live component of another type is a mismatch and gives nothing.
        if (v.isNone()) return Ref<C>();
        if (auto* r = std::get_if<Ref<Component>>(&v)) {
            if (r->isNull()) return Ref<C>();
            if (auto* c = dynamic_cast<C*>(r->get())) return Ref<C>(c);
        }
        return std::nullopt;
    }
};

template <class T>
const RecordInfo& recordInfo();

// Records travel in two forms. toValue stores an independent copy in std::any, while `view` points
// at the original so that its fields can be edited in place. fromValue accepts both and always
// returns a copy.
template <DescribedRecord R>
struct ValueTraits<R> {
    static constexpr ValueKind kind = ValueKind::Record;
    static std::string typeName() { return std::string(R::kRecordName); }
    static Value toValue(const R& v) { return std::any(v); }
    static std::optional<R> fromValue(const Value& v) {
        // `data` is untyped, so the info pointer is what proves the type. The registry has one
        // entry per record type, which makes equal addresses mean the same type and the cast
        // valid.
        if (auto* rec = std::get_if<RecordValue>(&v); rec && rec->info == &recordInfo<R>()) {
            return *static_cast<R*>(rec->data);
        }
        if (auto* a = std::get_if<std::any>(&v)) {
            if (auto* r = std::any_cast<R>(a)) return *r;
        }
        return std::nullopt;
    }
    // Holds the record's address, so the view must not outlive the record or whatever contains it.
    static Value view(R& v) { return RecordValue{&recordInfo<R>(), &v}; }
};

template <class E>
struct ValueTraits<std::vector<E>> {
    static constexpr ValueKind kind = ValueKind::List;
    static std::string typeName() {
        if constexpr (Reflectable<E>) return ValueTraits<E>::typeName();
        return {};
    }
    static Value toValue(const std::vector<E>& v) { return std::any(v); }
    static std::optional<std::vector<E>> fromValue(const Value& v) {
        // Takes only a whole vector of exactly this element type. A ListValue view is not
        // converted back; list fields are written through `resize` and `setAt` instead.
        if (auto* a = std::get_if<std::any>(&v)) {
            if (auto* r = std::any_cast<std::vector<E>>(a)) return *r;
        }
        return std::nullopt;
    }
};

// A field's value as reflection shows it: lists and records in place, so paths can walk
// into them.
template <class F>
Value viewOf(F& field) {
    using Traits = ValueTraits<F>;
    if constexpr (Traits::kind == ValueKind::Record) {
        return Traits::view(field);
    } else if constexpr (Traits::kind == ValueKind::List) {
        using E = typename F::value_type;
        // Captured by address so that size and elements are read from the live vector at each
        // call. The vector has to outlive the view.
        std::vector<E>* list = &field;
        return ListValue{[list] { return list->size(); },
                         [list](size_t i) -> Value {
                             // Elements without traits still count towards the size but read as an
                             // empty Value.
                             if constexpr (Reflectable<E>) {
                                 // std::vector<bool> hands out a proxy rather than a bool&, which
                                 // viewOf could not bind to, so the bit is read into a plain bool.
                                 if constexpr (std::is_same_v<E, bool>) {
                                     return static_cast<bool>((*list)[i]);
                                 } else {
                                     // Recursion keeps nested records and lists in place too, so a
                                     // path can go from a list into a record and on into its
                                     // fields.
                                     return viewOf((*list)[i]);
                                 }
                             } else {
                                 return Value{};
                             }
                         }};
    } else {
        return Traits::toValue(field);
    }
}

template <class T>
std::span<const std::string_view> enumNamesOf() {
    // The checks are nested, not joined with &&, because naming `kind` on a type without traits
    // would not compile.
    if constexpr (Reflectable<T>) {
        if constexpr (ValueTraits<T>::kind == ValueKind::Enum) return ValueTraits<T>::names();
    }
    return {};
}

template <class T>
ParamInfo paramInfoOf() {
    if constexpr (Reflectable<T>) {
        return {ValueTraits<T>::kind, ValueTraits<T>::typeName(), enumNamesOf<T>()};
    }
    return {ValueKind::Other, demangledName(typeid(T)), {}};
}

// Builds the erased accessors for a member of a component or a record. `access` is the only part
// that knows how to get from `self` to the member, so both builders share everything else. It is
// copied into each function.
template <class F>
FieldInfo makeField(std::string name, std::function<F&(void*)> access) {
    using Traits = ValueTraits<F>;
    FieldInfo info;
    info.name = std::move(name);
    info.kind = Traits::kind;
    info.typeName = Traits::typeName();
    info.enumNames = enumNamesOf<F>();
    info.get = [access](void* self) { return viewOf(access(self)); };
    // Lists get no `set`: they are changed element by element, and only when the element type
    // allows it.
    if constexpr (Traits::kind != ValueKind::List) {
        info.set = [access](void* self, const Value& v) {
            auto converted = Traits::fromValue(v);
            if (!converted) return false;
            access(self) = std::move(*converted);
            return true;
        };
    } else {
        using E = typename F::value_type;
        info.element = paramInfoOf<E>();
        // resize has to default-construct the elements it adds, so a type that cannot do so gets
        // neither function.
        if constexpr (Reflectable<E> && std::is_default_constructible_v<E>) {
            info.resize = [access](void* self, size_t count) { access(self).resize(count); };
            info.setAt = [access](void* self, size_t index, const Value& v) {
                F& list = access(self);
                auto converted = ValueTraits<E>::fromValue(v);
                // The conversion is checked together with the index, so a failed write changes
                // nothing. With 3 elements the last valid index is 2.
                if (!converted || index >= list.size()) return false;
                list[index] = std::move(*converted);
                return true;
            };
        }
    }
    return info;
}

// ---- Operations -------------------------------------------------------------------------

namespace detail {

// Converted arguments are held by value between conversion and call, so `const std::string&` is
// stored as std::string.
template <class A>
using Param = std::remove_cvref_t<A>;

template <class A>
ParamInfo paramInfo() {
    return paramInfoOf<Param<A>>();
}

// Tries the traits first, then a std::any holding exactly this type. The second way lets types
// without traits be passed as arguments, in the same form in which resultValue returns them.
template <class A>
std::optional<Param<A>> convertArg(const Value& v) {
    using P = Param<A>;
    if constexpr (Reflectable<P>) {
        if (auto converted = ValueTraits<P>::fromValue(v)) return converted;
    }
    if (auto* a = std::get_if<std::any>(&v)) {
        if (auto* p = std::any_cast<P>(a)) return *p;
    }
    return std::nullopt;
}

// Types without traits are wrapped in std::any, so a result can be carried and passed on even when
// reflection cannot look inside it.
template <class R>
Value resultValue(R&& r) {
    using P = std::remove_cvref_t<R>;
    if constexpr (Reflectable<P>) return ValueTraits<P>::toValue(r);
    return std::any(std::forward<R>(r));
}

template <class R>
ValueKind resultKind() {
    if constexpr (std::is_void_v<R>)
        return ValueKind::None;
    else if constexpr (Reflectable<std::remove_cvref_t<R>>)
        return ValueTraits<std::remove_cvref_t<R>>::kind;
    else
        return ValueKind::Other;
}

std::string wrongArgCount(size_t want, size_t got);

// Converts every argument before calling anything, so a mismatch in the last one cannot leave the
// operation half done. `I` runs over the argument positions. `error` may be null when the caller
// does not want the reason.
template <class Out, class R, class... A, class Fn, class Wrap, size_t... I>
std::optional<Out> invokeConverted(const Fn& fn, const Wrap& wrap, Component& self,
                                   std::span<const Value> args, std::string* error,
                                   std::index_sequence<I...>) {
    // The count must match exactly, since default arguments are not part of a member pointer's
    // type. Checking it first also keeps args[I] within bounds below.
    if (args.size() != sizeof...(A)) {
        if (error) *error = wrongArgCount(sizeof...(A), args.size());
        return std::nullopt;
    }
    std::tuple<std::optional<Param<A>>...> converted{convertArg<A>(args[I])...};
    // The trailing true keeps the array from having zero length when there are no parameters; the
    // loop does not read it.
    const bool ok[] = {std::get<I>(converted).has_value()..., true};
    for (size_t i = 0; i < sizeof...(A); ++i) {
        if (!ok[i]) {
            // Positions are reported from 1.
            if (error) *error = "argument " + std::to_string(i + 1) + " has the wrong type";
            return std::nullopt;
        }
    }
    if constexpr (std::is_void_v<R>) {
        fn(self, std::move(*std::get<I>(converted))...);
        // A default Out tells the caller that the call ran, as opposed to the nullopt of a failed
        // conversion.
        return Out{};
    } else {
        return wrap(fn(self, std::move(*std::get<I>(converted))...));
    }
}

// Wraps `fn(Component&, A...) -> R` as a call on reflected arguments.
template <class Out, class R, class... A, class Fn, class Wrap>
auto reflectedCall(Fn fn, Wrap wrap) {
    // Captures copies of `fn` and `wrap`, since the closure is kept in the registry long after the
    // builder is gone.
    return [fn, wrap](Component& self, std::span<const Value> args,
                      std::string* error) -> std::optional<Out> {
        return invokeConverted<Out, R, A...>(fn, wrap, self, args, error,
                                             std::index_sequence_for<A...>{});
    };
}

}  // namespace detail

// ---- Registering members under their own names ------------------------------------------
//
// `MM_FIELDS(t, health, speed)` is `t.field("health", &T::health).field("speed", &T::speed)`
// for the builder's type T; MM_OPS, MM_ROUTINES and MM_EVENTS do the same for operations,
// routines and signals.
// Members whose registered name differs from the C++ name use the builder directly.

#define MM_DETAIL_PARENS ()
// The preprocessor has no loops, so each level rescans its text four times and every scan can
// unfold one more list element. The innermost level alone gives 4 * 4 * 4 = 64 scans, which is
// ample for a member list but still a limit: beyond it the rest would remain unexpanded.
#define MM_DETAIL_EXPAND(...) \
    MM_DETAIL_EXPAND3(MM_DETAIL_EXPAND3(MM_DETAIL_EXPAND3(MM_DETAIL_EXPAND3(__VA_ARGS__))))
#define MM_DETAIL_EXPAND3(...) \
    MM_DETAIL_EXPAND2(MM_DETAIL_EXPAND2(MM_DETAIL_EXPAND2(MM_DETAIL_EXPAND2(__VA_ARGS__))))
#define MM_DETAIL_EXPAND2(...) \
    MM_DETAIL_EXPAND1(MM_DETAIL_EXPAND1(MM_DETAIL_EXPAND1(MM_DETAIL_EXPAND1(__VA_ARGS__))))
#define MM_DETAIL_EXPAND1(...) __VA_ARGS__
// With an empty list __VA_OPT__ drops everything, so MM_OPS(t) leaves just (t).
#define MM_DETAIL_EACH(call, b, ...) \
    __VA_OPT__(MM_DETAIL_EXPAND(MM_DETAIL_EACH_STEP(call, b, __VA_ARGS__)))
// Emits one call, then the name of the next step apart from its parentheses. A macro cannot expand
// inside itself; the split delays the next step until the following rescan, when it is allowed
// again.
#define MM_DETAIL_EACH_STEP(call, b, m, ...) \
    call(b, m) __VA_OPT__(MM_DETAIL_EACH_AGAIN MM_DETAIL_PARENS(call, b, __VA_ARGS__))
#define MM_DETAIL_EACH_AGAIN() MM_DETAIL_EACH_STEP
// `b` is usually a reference parameter, and a reference type has no nested Type, so the reference
// is stripped first.
#define MM_DETAIL_TYPE(b) std::remove_reference_t<decltype(b)>::Type
#define MM_DETAIL_FIELD(b, m) .field(#m, &MM_DETAIL_TYPE(b)::m)
#define MM_DETAIL_OP(b, m) .op(#m, &MM_DETAIL_TYPE(b)::m)
#define MM_DETAIL_ROUTINE(b, m) .routine(#m, &MM_DETAIL_TYPE(b)::m)
#define MM_DETAIL_EVENT(b, m) .event(#m, &MM_DETAIL_TYPE(b)::m)

// Expands to one chained expression starting at the builder, which works because each builder
// method returns the builder. The caller adds the semicolon.
#define MM_FIELDS(b, ...) (b) MM_DETAIL_EACH(MM_DETAIL_FIELD, b, __VA_ARGS__)
#define MM_OPS(b, ...) (b) MM_DETAIL_EACH(MM_DETAIL_OP, b, __VA_ARGS__)
#define MM_ROUTINES(b, ...) (b) MM_DETAIL_EACH(MM_DETAIL_ROUTINE, b, __VA_ARGS__)
#define MM_EVENTS(b, ...) (b) MM_DETAIL_EACH(MM_DETAIL_EVENT, b, __VA_ARGS__)

// ---- Registration -----------------------------------------------------------------------

class Registry {
  public:
    static Registry& instance();

    // The type's entry, registered (through its `describe`) the first time it is asked for.
    template <ComponentType T>
    const TypeInfo& typeOf();
    template <DescribedRecord R>
    const RecordInfo& recordOf();

    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> types() const;

  private:
    // Owned through unique_ptr so that a rehash moves only the pointers; TypeInfo references
    // handed out earlier stay valid.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    // Points into byType_ without owning. Names are expected to be unique: registering a second
    // type under the same name takes over the entry.
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>> records_;
};

// Checks the shape rather than a base class, so a signal type need not derive from anything in
// this header.
template <class S>
concept BindableSignal = requires(S& s, Component& c) {
    s.bind(c, std::string{}, std::optional<Value>{});
    { S::parameters() } -> std::convertible_to<std::vector<ParamInfo>>;
};

// Passed to a component type's `describe` to fill in its entry. Members are appended in call
// order, and since lookups stop at the first match, the earlier of two equal names in a type wins.
template <class T>
class TypeBuilder {
  public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `C` may be a base of T, because the pointer to an inherited member has the base's class in
    // its type.
    template <class F, class C>
    requires std::derived_from<T, C> TypeBuilder& field(std::string name, F C::*member) {
        info_.fields.push_back(makeField<F>(std::move(name), [member](void* self) -> F& {
            // The void* was made from a Component*, so it must go back to that type first; the
            // second cast then applies any offset between the two.
            return static_cast<T*>(static_cast<Component*>(self))->*member;
        }));
        return *this;
    }

    // A computed field: `get(const T&) -> F`, and optionally `set(T&, F)`.
    template <class F, class Get, class Set>
    TypeBuilder& property(std::string name, Get get, Set set) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = ValueTraits<F>::kind;
        info.typeName = ValueTraits<F>::typeName();
        info.enumNames = enumNamesOf<F>();
        info.get = [get](void* self) {
            return ValueTraits<F>::toValue(get(*static_cast<T*>(static_cast<Component*>(self))));
        };
        // The setter receives a value that is already converted. True means that it ran, whatever
        // it chose to do with the value.
        info.set = [set](void* self, const Value& v) {
            auto converted = ValueTraits<F>::fromValue(v);
            if (!converted) return false;
            set(*static_cast<T*>(static_cast<Component*>(self)), *converted);
            return true;
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }
    // Leaves `set` empty, which is how callers recognise a field that cannot be written.
    template <class F, class Get>
    TypeBuilder& readOnly(std::string name, Get get) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = ValueTraits<F>::kind;
        info.typeName = ValueTraits<F>::typeName();
        info.enumNames = enumNamesOf<F>();
        info.get = [get](void* self) {
            return ValueTraits<F>::toValue(get(*static_cast<T*>(static_cast<Component*>(self))));
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }

    // A read-only field showing a variable of the type itself (a static `instance`), the
    // same on every component of the type.
    template <class F>
    TypeBuilder& shared(std::string name, const F& variable) {
        // The variable is captured by reference and read at each call, so it needs static lifetime
        // and its current value is shown.
        return readOnly<F>(std::move(name), [&variable](const T&) { return variable; });
    }

    // A read-only field made on demand as a view of `kind`, `get(T&) -> Value` (a record or
    // list of state the type keeps in no member of that shape); a record's own fields may
    // still be written through it.
    template <class Get>
    TypeBuilder& view(std::string name, ValueKind kind, std::string typeName, Get get) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = kind;
        info.typeName = std::move(typeName);
        // The getter's Value is returned as it is, without traits, so `kind` and `typeName` have
        // to agree with what it makes.
        info.get = [get](void* self) {
            return get(*static_cast<T*>(static_cast<Component*>(self)));
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }

    template <class R, class C, class... A>
    requires std::derived_from<T, C> TypeBuilder& op(std::string name, R (C::*method)(A...)) {
        // Arguments reach the method as named locals of this lambda. A method taking a non-const
        // reference therefore changes the local copy, and the caller does not see it.
        return addOp<R, A...>(std::move(name), [method](Component& self, detail::Param<A>... a) {
            return (static_cast<T&>(self).*method)(a...);
        });
    }
    // A pointer to a const method is a different type that the overload above does not match.
    template <class R, class C, class... A>
    requires std::derived_from<T, C> TypeBuilder& op(std::string name, R (C::*method)(A...) const) {
        return addOp<R, A...>(std::move(name), [method](Component& self, detail::Param<A>... a) {
            return (static_cast<const T&>(self).*method)(a...);
        });
    }

    template <class C, class... A>
    requires std::derived_from<T, C> TypeBuilder& routine(std::string name,
                                                          Routine (C::*method)(A...)) {
        RoutineInfo info;
        info.name = std::move(name);
        info.params = {detail::paramInfo<A>()...};
        // Out and R are both Routine here, so the wrapper only moves the routine out to the caller
        // and no Value is involved.
        info.make = detail::reflectedCall<Routine, Routine, A...>(
            [method](Component& self, detail::Param<A>... a) {
                return (static_cast<T&>(self).*method)(a...);
            },
            [](Routine&& r) { return std::move(r); });
        info_.routines.push_back(std::move(info));
        return *this;
    }

    // A signal member that scene data can bind operations to: it has
    // `bind(Component&, std::string, std::optional<Value>)` and a static `parameters()`.
    template <class S, class C>
    requires std::derived_from<T, C> && BindableSignal<S> TypeBuilder& event(std::string name,
                                                                             S C::*member) {
        EventInfo info;
        info.name = std::move(name);
        // Static, so the parameter list is known without a component that holds the signal.
        info.params = S::parameters();
        info.bind = [member](void* self, Component& target, std::string operation,
                             std::optional<Value> argument) {
            (static_cast<T*>(static_cast<Component*>(self))->*member)
                .bind(target, std::move(operation), std::move(argument));
        };
        info_.events.push_back(std::move(info));
        return *this;
    }

  private:
    // Both `op` overloads end here. `A` keeps the declared parameter types; `fn` already hides
    // whether the method is const.
    template <class R, class... A, class Fn>
    TypeBuilder& addOp(std::string name, Fn fn) {
        OpInfo info;
        info.name = std::move(name);
        info.params = {detail::paramInfo<A>()...};
        info.result = detail::resultKind<R>();
        info.invoke = detail::reflectedCall<Value, R, A...>(std::move(fn), [](auto&& r) {
            return detail::resultValue(std::forward<decltype(r)>(r));
        });
        info_.ops.push_back(std::move(info));
        return *this;
    }

    TypeInfo& info_;
};

// The record counterpart of TypeBuilder, for plain fields only.
template <class R>
class RecordBuilder {
  public:
    using Type = R;
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class F>
    RecordBuilder& field(std::string name, F R::*member) {
        info_.fields.push_back(makeField<F>(std::move(name), [member](void* self) -> F& {
            // `self` is the record's own address here, so there is no detour through Component.
            return static_cast<R*>(self)->*member;
        }));
        return *this;
    }

  private:
    RecordInfo& info_;
};

// Tested with the builder for T itself: an inherited `describe` that takes only the base's builder
// does not count, so the base's members are not registered a second time.
template <class T>
concept HasDescribe = requires(TypeBuilder<T>& b) {
    T::describe(b);
};

template <class T>
concept HasRecordDescribe = requires(RecordBuilder<T>& b) {
    T::describe(b);
};

// `bit` when a type's step is its own: its member pointer is not the one Component declares.
template <class Own, class Declared>
constexpr uint32_t hookIf(uint32_t bit) {
    // Naming an inherited member through T gives a pointer typed by the class that declares it. If
    // no class below Component redeclares the step, the types are equal and the bit stays off.
    return std::is_same_v<Own, Declared> ? 0 : bit;
}

template <ComponentType T>
const TypeInfo& Registry::typeOf() {
    auto it = byType_.find(typeid(T));
    if (it != byType_.end()) return *it->second;
    auto owned = std::make_unique<TypeInfo>();
    TypeInfo& info = *owned;
    // Stored before anything else runs, so a `describe` that asks for its own type finds this
    // entry, still incomplete, instead of recursing without end. `info` stays valid because the
    // object itself does not move.
    byType_.emplace(typeid(T), std::move(owned));
    info.name = std::string(T::kTypeName);
    byName_[info.name] = &info;
    if constexpr (!std::is_same_v<T, Component>) {
        // Registers the whole chain of bases first, up to Component, so the base's hooks are
        // complete when they are copied.
        info.base = &typeOf<typename T::Super>();
        info.hooks = info.base->hooks;
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    using Step = void (Component::*)();
    using TriggerStep = void (Component::*)(Collider&);
    using CollisionStep = void (Component::*)(const Collision&);
    // Needs each step to be accessible and not overloaded in T, since the address of an overloaded
    // name has no single type.
    info.hooks |= hookIf<decltype(&T::update), Step>(kHookUpdate) |
                  hookIf<decltype(&T::fixedUpdate), Step>(kHookFixedUpdate) |
                  hookIf<decltype(&T::lateUpdate), Step>(kHookLateUpdate) |
                  hookIf<decltype(&T::onTriggerEnter), TriggerStep>(kHookTriggerEnter) |
                  hookIf<decltype(&T::onTriggerStay), TriggerStep>(kHookTriggerStay) |
                  hookIf<decltype(&T::onTriggerExit), TriggerStep>(kHookTriggerExit) |
                  hookIf<decltype(&T::onCollisionEnter), CollisionStep>(kHookCollisionEnter) |
                  hookIf<decltype(&T::onCollisionStay), CollisionStep>(kHookCollisionStay) |
                  hookIf<decltype(&T::onCollisionExit), CollisionStep>(kHookCollisionExit);
    // Runs last, with name, base and hooks already set. A type without `describe` keeps only what
    // its bases offer.
    if constexpr (HasDescribe<T>) {
        TypeBuilder<T> builder(info);
        T::describe(builder);
    }
    return info;
}

// The same create-store-describe order as typeOf. Records get no entry in byName_, so find() and
// types() cover component types only.
template <DescribedRecord R>
const RecordInfo& Registry::recordOf() {
    auto it = records_.find(typeid(R));
    if (it != records_.end()) return *it->second;
    auto owned = std::make_unique<RecordInfo>();
    RecordInfo& info = *owned;
    records_.emplace(typeid(R), std::move(owned));
    info.name = std::string(R::kRecordName);
    if constexpr (HasRecordDescribe<R>) {
        RecordBuilder<R> builder(info);
        R::describe(builder);
    }
    return info;
}

// Declared earlier and defined here, because the record traits need it before Registry is a
// complete type.
template <class T>
const RecordInfo& recordInfo() {
    return Registry::instance().recordOf<T>();
}

}  // namespace engine
