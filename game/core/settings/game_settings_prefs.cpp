// The typed settings store: registration, the one-time load, text conversion.
// Texts are written and read in the invariant format, so a change of the
// device's number format between runs cannot misread a stored value; reading
// is lenient about case, surrounding spaces and a comma as the decimal mark.
#include "game/core/settings/game_settings_prefs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"

using namespace engine;

// Keeps a fixed table of named settings in memory and mirrors each as text in PlayerPrefs. Access
// by name goes through Find, which fills the table on first use by way of EnsureLoaded and
// ReadStored. The variant's active alternative serves as the setting's type: reads and writes
// compare its index and refuse a mismatch. ToText and FromText are the two halves of the stored
// format and must stay able to read each other.
std::vector<GameSettingsPrefs::Setting> GameSettingsPrefs::settings;
bool GameSettingsPrefs::loaded = false;

namespace {

constexpr std::string_view kUnknownKey = "[GameSettings]: Unknown setting key!";

const char* TypeName(std::size_t index)
{
    // The order must match the alternatives of Value (int, float, bool), because callers pass
    // variant::index().
    constexpr std::array<const char*, 3> names = {"an int", "a float", "a flag"};
    return index < names.size() ? names[index] : "a value";
}

std::string StoreKey(std::string_view name) { return std::string(GameSettingsPrefs::PREFS_PREFIX) + std::string(name); }

std::string_view Trim(std::string_view text)
{
    // The result is a view into the caller's text, valid only as long as that text; a text of
    // spaces alone becomes empty.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, by arithmetic instead of tolower, so the device's locale has no say
        // in what counts as equal.
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

bool ParseInt(std::string_view text, int& out)
{
    // from_chars takes a leading minus but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "12abc" stops early and fails, and a number too large for
    // int sets ec. out may already be written by then (12 in that example), so callers should pass
    // a local.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseFloat(std::string_view text, float& out)
{
    std::string copy(text);
    // A comma is the decimal mark of many cultures; accept it when there is no period.
    if (copy.find('.') == std::string::npos) {
        // Only the first comma is changed: "0,5" reads as 0.5, while "1,234,5" becomes "1.234,5"
        // and fails below because the second comma stops the parse.
        if (const auto comma = copy.find(','); comma != std::string::npos) copy[comma] = '.';
    }
    std::string_view view = copy;
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    const char* end = view.data() + view.size();
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(view.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test. out is written only on
    // success, unlike in ParseInt.
    if (ec != std::errc() || ptr != end || view.empty() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

void GameSettingsPrefs::EnsureLoaded()
{
    if (loaded) return;
    loaded = true;
    // Each row is name, current value, default. The literal fixes the setting's type: with 1 in
    // place of 1.0f, volume would become an int setting and Get<float> would be refused.
    settings = {
        {"current_level_id", 0, 0},
        {"actual_level_id", 0, 0},
        {"car_skin_id", 0, 0},
        {"environment_skin_id", 9, 9},
        {"coins_count_id", 0, 0},
        {"keys_count_id", 0, 0},
        {"last_key_pickup_level_id", 0, 0},
        {"volume", 1.0f, 1.0f},
        {"vibration", true, true},
        {"no_ads", false, false},
    };
    // Passing the setting's own value as source makes the type check in ReadStored succeed, and a
    // missing text leaves the default just assigned.
    for (Setting& setting : settings) setting.value = ReadStored(setting, setting.value);
}

void GameSettingsPrefs::Reload()
{
    // Only memory is dropped, the stored texts stay. Pointers obtained from Find are invalid after
    // this.
    loaded = false;
    settings.clear();
}

GameSettingsPrefs::Setting* GameSettingsPrefs::Find(std::string_view key)
{
    // Loading here covers each access by name, so callers need no set-up call. Names are compared
    // exactly, case included.
    EnsureLoaded();
    for (Setting& setting : settings)
        if (setting.name == key) return &setting;
    return nullptr;
}

void GameSettingsPrefs::SetValue(std::string_view key, const Value& value)
{
    Setting* setting = Find(key);
    if (!setting) {
        Log::Error(kUnknownKey);
        return;
    }
    // An int is not converted for a float setting: Set("volume", 1) is refused and both memory and
    // store keep the old value.
    if (setting->value.index() != value.index()) {
        Log::Error("[GameSettings]: Setting \"" + setting->name + "\" holds " + TypeName(setting->value.index()) +
                   ", not " + TypeName(value.index()) + "; the value was not stored.");
        return;
    }
    setting->value = value;
    PlayerPrefs::SetString(StoreKey(setting->name), ToText(value));
}

GameSettingsPrefs::Value GameSettingsPrefs::GetValue(std::string_view key, const Value& typeDefault)
{
    const Setting* setting = Find(key);
    if (!setting) {
        Log::Error(kUnknownKey);
        return typeDefault;
    }
    // Each path out of this method returns the same alternative as typeDefault, which is why the
    // std::get<T> in Get cannot throw.
    if (setting->value.index() != typeDefault.index()) {
        Log::Error("[GameSettings]: Setting \"" + setting->name + "\" holds " + TypeName(setting->value.index()) +
                   ", not " + TypeName(typeDefault.index()) + "; the type's default is used.");
        return typeDefault;
    }
    return setting->value;
}

GameSettingsPrefs::Value GameSettingsPrefs::LoadValue(std::string_view key, const Value& source)
{
    // Reads the store anew but does not update the value in memory. source supplies only the
    // wanted type: its content is never returned, and an unknown name gives 0, 0.0 or false.
    const Setting* setting = Find(key);
    if (!setting) {
        Log::Error(kUnknownKey);
        return TypeDefault(source);
    }
    return ReadStored(*setting, source);
}

GameSettingsPrefs::Value GameSettingsPrefs::ReadStored(const Setting& setting, const Value& source)
{
    if (setting.value.index() != source.index()) {
        Log::Error("[GameSettings]: Setting \"" + setting.name + "\" holds " + TypeName(setting.value.index()) +
                   ", not " + TypeName(source.index()) + "; the type's default is used.");
        return TypeDefault(source);
    }
    const std::string text = PlayerPrefs::GetString(StoreKey(setting.name));
    // The two fallbacks differ: no text gives the current value, unreadable text gives the
    // default. With 250 coins in memory, an empty text yields 250 and "abc" yields 0.
    if (text.empty()) return setting.value;
    // Starts as source so that FromText can tell from the active alternative which parser to use.
    Value parsed = source;
    if (FromText(text, parsed)) return parsed;
    Log::Error("[GameSettings]: The stored text \"" + text + "\" of setting \"" + setting.name + "\" is not " +
               TypeName(source.index()) + "; its default is used.");
    return setting.defaultValue;
}

GameSettingsPrefs::Value GameSettingsPrefs::TypeDefault(const Value& value)
{
    // v has the type of the active alternative, so decltype(v){} is that type's zero value and the
    // result keeps the index.
    return std::visit([](auto v) { return Value(decltype(v){}); }, value);
}

std::string GameSettingsPrefs::ToText(const Value& value)
{
    // The flag is handled first because to_chars has no form for bool.
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    // 32 characters are enough for the longest int (11, with the sign) and for the shortest float
    // text that reads back to the same value.
    std::array<char, 32> buffer{};
    std::to_chars_result result{};
    if (const int* i = std::get_if<int>(&value)) result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *i);
    else result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<float>(value));
    return std::string(buffer.data(), result.ptr);
}

bool GameSettingsPrefs::FromText(std::string_view text, Value& inOut)
{
    // The alternative held by inOut selects the parser, and inOut is left unchanged on failure. A
    // flag accepts only the two words, so "1" is unreadable for it.
    text = Trim(text);
    if (std::holds_alternative<bool>(inOut)) {
        if (EqualsIgnoreCase(text, "true")) inOut = true;
        else if (EqualsIgnoreCase(text, "false")) inOut = false;
        else return false;
        return true;
    }
    if (std::holds_alternative<int>(inOut)) {
        int value = 0;
        if (!ParseInt(text, value)) return false;
        inOut = value;
        return true;
    }
    float value = 0.0f;
    if (!ParseFloat(text, value)) return false;
    inOut = value;
    return true;
}
