// GameSettingsPrefs: the game's typed settings with fixed names and defaults
// (saved progress, selections, the ads-removed flag, volume, vibration). The
// values live in memory; each is mirrored as TEXT in the engine's key-value
// store under "settings_" + its name, in the invariant number format ("250",
// "0.5", "True"), and written through on every Set. The store is loaded once,
// at its first use; after that reads never touch the key-value store.
//
// Unknown names log "[GameSettings]: Unknown setting key!" and change nothing
// (Set) or give the type's default (Get). A stored text that cannot be read
// logs one error and loads as that setting's default.
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// The three value types a setting can have.
template <class T>
concept GameSettingType = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

class GameSettingsPrefs {
public:
    // The prefix of every key in the key-value store.
    static constexpr std::string_view PREFS_PREFIX = "settings_";

    GameSettingsPrefs() = delete;

    // Sets a known setting in memory and writes its text to the key-value store
    // (saved to disk as the engine saves: on focus loss and at quit). A value of
    // another type than the setting's is refused with an error line.
    template <GameSettingType T>
    static void Set(std::string_view key, T value)
    {
        SetValue(key, Value(std::in_place_type<T>, value));
    }

    // The in-memory value of a known setting; the type's default (with an error
    // line) for an unknown name or a setting of another type.
    template <GameSettingType T>
    static T Get(std::string_view key)
    {
        return std::get<T>(GetValue(key, Value(std::in_place_type<T>, T{})));
    }

    // The loading form: the stored text of a known setting converted to T; an
    // empty or missing text gives the in-memory value. Errors as above.
    template <GameSettingType T>
    static T Get(std::string_view key, T sourceObject)
    {
        return std::get<T>(LoadValue(key, Value(std::in_place_type<T>, sourceObject)));
    }

    // Forgets the in-memory values: the next use loads them again from the
    // key-value store, as at an app start (tests call it with PlayerPrefs::Reload).
    static void Reload();

private:
    using Value = std::variant<int, float, bool>;

    struct Setting {
        std::string name;
        Value value;
        Value defaultValue;
    };

    static void EnsureLoaded();
    static Setting* Find(std::string_view key);
    static void SetValue(std::string_view key, const Value& value);
    static Value GetValue(std::string_view key, const Value& typeDefault);
    static Value LoadValue(std::string_view key, const Value& source);
    static Value ReadStored(const Setting& setting, const Value& source);
    // The default of the value's own type: 0, 0.0 or false.
    static Value TypeDefault(const Value& value);
    static std::string ToText(const Value& value);
    static bool FromText(std::string_view text, Value& inOut);

    // Every setting, in the order registered (the load reads them in this order).
    static std::vector<Setting> settings;
    static bool loaded;
};
