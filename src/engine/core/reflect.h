#pragma once
// The reflection table: one registration per component class, next to its definition, lists
// its name, factory, fields, messages and routines. Scene files, animation events, buttons,
// Invoke, SendMessage and --dump all read this one table.
//
//   GB_REFLECT(Life_Attributes) {
//     gb::Reflect<Life_Attributes>("Life_Attributes")
//         .Field("maxHP", &Life_Attributes::maxHP)
//         .Message("StartDamageEvent", &Life_Attributes::StartDamageEvent);
//   }
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "engine/field_codec.h"

namespace gb {

class Component;
using Json = nlohmann::json;

struct FieldInfo {
  std::string name;
  /// Sets the field from scene data; false with `error` set when the value does not fit.
  std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> read;
  /// The field's value as scene data.
  std::function<Json(const Component&)> write;
  /// For a float, Vec2, Vec3 or Color field read by its own codec: sets it from `count` numbers
  /// (`array` false: one bare number) as `read` would from that data, without making it. False,
  /// with nothing set, for data `read` would refuse (it then says why). Animations use it.
  std::function<bool(Component&, const float* v, int count, bool array)> setFloats;
};

struct MessageInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Component&)> make;
};

/// The frame hooks a component type has of its own (bits of TypeInfo::hooks): the world ticks
/// a component only in the passes its type takes part in.
enum Hook : unsigned {
  kStartHook = 1,
  kUpdateHook = 2,
  kFixedUpdateHook = 4,
  kLateUpdateHook = 8,
  /// Any of the trigger calls (enter, stay, exit).
  kTriggerHook = 16,
  kAllHooks = 31,
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  /// Hook bits; a type whose hooks are not known (never registered) takes part in every pass.
  unsigned hooks = kAllHooks;
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  std::vector<MessageInfo> messages;
  std::vector<RoutineInfo> routines;
  /// Settings of a loaded component that would break the game, one text each (the content
  /// check reports them); empty when the type has no such rule.
  std::function<std::vector<std::string>(const Component&)> check;

  /// Look-ups search this type, then its bases.
  const FieldInfo* FindField(std::string_view name) const;
  const MessageInfo* FindMessage(std::string_view name) const;
  const RoutineInfo* FindRoutine(std::string_view name) const;
  /// Every field of the type and its bases, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(const TypeInfo& other) const;
};

/// Registered types by name.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(TypeInfo* type);
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<TypeInfo*>& all() const { return m_types; }

 private:
  std::vector<TypeInfo*> m_types;
};

/// The one TypeInfo of a C++ type, registered or not.
template <class T>
TypeInfo& TypeOf() {
  static TypeInfo info;
  return info;
}

/// Calls a message on one component; false when its type has no such message.
bool CallMessage(Component& component, std::string_view name, const Value& arg);

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int> || std::is_same_v<D, bool>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*>)
    return ArgKind::Object;
  else
    static_assert(sizeof(A) == 0, "a message takes no argument or an int, float, string or object");
}
template <class A>
auto ArgFrom(const Value& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>)
    return ValueAsInt(v);
  else if constexpr (std::is_same_v<D, bool>)
    return ValueAsInt(v) != 0;
  else if constexpr (std::is_same_v<D, float>)
    return ValueAsFloat(v);
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ValueAsString(v);
  else
    return ValueAsObject(v);
}
void StartRoutineOn(Component& c, gb::Routine r);

// The fields of numbers that FieldInfo::setFloats sets: what their codecs take, as floats.
inline bool InContentRange(const float* v, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(v[i]) || std::abs(v[i]) > kMaxContentNumber)
      return false;
  return true;
}
inline bool SetFloats(float& out, const float* v, int count, bool array) {
  if (array || count != 1 || !InContentRange(v, 1))
    return false;
  out = v[0];
  return true;
}
inline bool SetFloats(Vec2& out, const float* v, int count, bool array) {
  if (!array || count != 2 || !InContentRange(v, 2))
    return false;
  out = {v[0], v[1]};
  return true;
}
inline bool SetFloats(Vec3& out, const float* v, int count, bool array) {
  if (!array || count < 2 || count > 3 || !InContentRange(v, count))
    return false;
  out = {v[0], v[1], count == 3 ? v[2] : 0};
  return true;
}
inline bool SetFloats(Color& out, const float* v, int count, bool array) {
  if (!array || count < 3 || count > 4 || !InContentRange(v, count))
    return false;
  out = {v[0], v[1], v[2], count == 4 ? v[3] : 1};
  return true;
}
template <class F>
concept FloatsField = requires(F& f, const float* v) {
  SetFloats(f, v, 1, true);
};
/// The hooks T has of its own (defined with Component, in engine/object.h).
template <class T>
constexpr unsigned HooksOf();

// A lambda or function registered in place of a member function.
template <class F>
concept Callable = !std::is_member_function_pointer_v<F>;

// What a callable registered as a message takes: the component, then at most one argument.
template <class F>
struct CallableSig : CallableSig<decltype(&F::operator())> {};
template <class R, class S, class... A>
struct CallableSig<R (*)(S, A...)> {
  static_assert(sizeof...(A) <= 1, "a message takes at most one argument");
  using Self = S;
  static constexpr ArgKind kArg = [] {
    if constexpr (sizeof...(A) == 1)
      return ArgKindOf<A...>();
    else
      return ArgKind::None;
  }();
  template <class C, class T>
  static void Call(const C& callable, T& self, const Value& v) {
    if constexpr (std::is_same_v<R, gb::Routine>) {
      if constexpr (sizeof...(A) == 0)
        StartRoutineOn(self, callable(self));
      else
        StartRoutineOn(self, callable(self, ArgFrom<A...>(v)));
    } else {
      if constexpr (sizeof...(A) == 0)
        callable(self);
      else
        callable(self, ArgFrom<A...>(v));
    }
  }
};
template <class R, class L, class S, class... A>
struct CallableSig<R (L::*)(S, A...) const> : CallableSig<R (*)(S, A...)> {};
template <class R, class L, class S, class... A>
struct CallableSig<R (L::*)(S, A...)> : CallableSig<R (*)(S, A...)> {};
}  // namespace detail

/// Fluent registration of a component type.
template <class T>
class Reflect {
 public:
  explicit Reflect(std::string name) : m_info(TypeOf<T>()) {
    m_info.name = std::move(name);
    m_info.hooks = detail::HooksOf<T>();
    if constexpr (!std::is_abstract_v<T>)
      m_info.factory = [] { return std::make_unique<T>(); };
    TypeRegistry::Get().Add(&m_info);
  }

  /// Declares the base class, so searches for the base find this type too.
  template <class B>
  Reflect& Base() {
    static_assert(std::is_base_of_v<B, T>);
    m_info.base = &TypeOf<B>();
    return *this;
  }

  /// A field read and written by the codec of its type, or by `Codec` when one is given
  /// (.Field<gb::AsLayer>("wallLayerId", ...): an int that content gives as a layer name).
  template <class Codec = void, class F>
  Reflect& Field(std::string name, F T::*member) {
    using C = std::conditional_t<std::is_void_v<Codec>, FieldCodec<F>, Codec>;
    m_info.fields.push_back(FieldInfo{
        std::move(name),
        [member](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
          T& self = static_cast<T&>(c);
          ctx.object = &self.gameObject();
          return C::Read(j, self.*member, ctx, err);
        },
        [member](const Component& c) { return C::Write(static_cast<const T&>(c).*member); },
        {}});
    if constexpr (std::is_void_v<Codec> && detail::FloatsField<F>)
      m_info.fields.back().setFloats = [member](Component& c, const float* v, int n, bool array) {
        return detail::SetFloats(static_cast<T&>(c).*member, v, n, array);
      };
    return *this;
  }

  /// A message: a method with no argument or one int, float, string or object argument.
  /// A method that returns a Routine starts it on the component when called.
  template <class R, class... A>
  Reflect& Message(std::string name, R (T::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "a message takes at most one argument");
    MessageInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 1)
      m.arg = detail::ArgKindOf<A...>();
    m.call = [method](Component& c, const Value& v) {
      T& self = static_cast<T&>(c);
      if constexpr (std::is_same_v<R, gb::Routine>) {
        if constexpr (sizeof...(A) == 0)
          detail::StartRoutineOn(c, (self.*method)());
        else
          detail::StartRoutineOn(c, (self.*method)(detail::ArgFrom<A...>(v)));
      } else {
        if constexpr (sizeof...(A) == 0)
          (self.*method)();
        else
          (self.*method)(detail::ArgFrom<A...>(v));
      }
    };
    m_info.messages.push_back(std::move(m));
    return *this;
  }

  /// A message served by a callable that takes the component first, so that one table can
  /// register many messages: `[](EnemySpawnSys& s) { s.Spawn(...); }`. It may take one int,
  /// float, string or object argument after the component, and may return a Routine.
  template <detail::Callable F>
  Reflect& Message(std::string name, F callable) {
    using Sig = detail::CallableSig<F>;
    static_assert(std::is_same_v<typename Sig::Self, T&>, "the callable takes the component first");
    MessageInfo m;
    m.name = std::move(name);
    m.arg = Sig::kArg;
    m.call = [callable](Component& c, const Value& v) {
      Sig::Call(callable, static_cast<T&>(c), v);
    };
    m_info.messages.push_back(std::move(m));
    return *this;
  }

  /// A rule over loaded settings: a const method listing what is wrong, one text each. The
  /// content check reports every text with the file and object path.
  Reflect& Check(std::vector<std::string> (T::*method)() const) {
    m_info.check = [method](const Component& c) { return (static_cast<const T&>(c).*method)(); };
    return *this;
  }

  /// A routine that can be started and stopped by name.
  Reflect& Routine(std::string name, gb::Routine (T::*method)()) {
    m_info.routines.push_back(RoutineInfo{
        std::move(name), [method](Component& c) { return (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  /// A routine by name made by a callable that takes the component: `[row](EnemySpawnSys& s) {
  /// return s.RunSchedule(row); }`. The routine belongs to the component when the callable
  /// makes it through a member function.
  template <detail::Callable F>
  Reflect& Routine(std::string name, F callable) {
    static_assert(std::is_invocable_r_v<gb::Routine, F, T&>, "the callable makes a Routine");
    m_info.routines.push_back(RoutineInfo{
        std::move(name), [callable](Component& c) { return callable(static_cast<T&>(c)); }});
    return *this;
  }

 private:
  TypeInfo& m_info;
};

}  // namespace gb

/// Registers a component type at program start; the body calls gb::Reflect<T>(...). Use it in
/// the namespace of T. The registration function has external linkage so that a class can make
/// it a friend (GB_REFLECT_FRIEND) and list its private fields.
#define GB_REFLECT(T)                                        \
  void GbReflect_##T();                                      \
  [[maybe_unused]] static const bool gb_reflected_##T = [] { \
    GbReflect_##T();                                         \
    return true;                                             \
  }();                                                       \
  void GbReflect_##T()

/// Inside a class: lets its registration list private fields.
#define GB_REFLECT_FRIEND(T) friend void GbReflect_##T()
