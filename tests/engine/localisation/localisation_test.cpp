// Locales, their order, the selection and its listeners, and text lookup
// with the English fallback.
#include <gtest/gtest.h>

#include "engine/localisation/localisation_system.h"
#include "tests/engine/localisation/localisation_fixture.h"

using namespace engine;
using localisation_test::LocalisationTest;

namespace {

using Codes = std::vector<std::string>;

// A plain TEST without an engine, since the list of locales and the lookups in it need none. The
// order matters because a locale is selected by its index: the tests below rely on 1 being "fr", 5
// "ko" and 8 "ru".
TEST(LocaleList, NineLocalesInTheOrderTheStoredIndexUses) {
  Codes codes, names;
  for (const Locale& l : LocalizationSettings::AvailableLocales()) {
    codes.push_back(l.code);
    names.push_back(l.name);
  }
  EXPECT_EQ(codes, (Codes{"en", "fr", "de", "it", "ja", "ko", "pt", "es", "ru"}));
  EXPECT_EQ(names, (Codes{"English", "French", "German", "Italian", "Japanese", "Korean", "Portuguese", "Spanish", "Russian"}));
  EXPECT_EQ(LocalizationSettings::IndexOfLocale("ru"), 8);
  EXPECT_EQ(LocalizationSettings::IndexOfLocale("nl"), -1);

  using L = SystemLanguage;
  const std::pair<L, const char*> languages[] = {
      {L::English, "en"}, {L::French, "fr"},     {L::German, "de"},  {L::Italian, "it"}, {L::Japanese, "ja"},
      {L::Korean, "ko"},  {L::Portuguese, "pt"}, {L::Spanish, "es"}, {L::Russian, "ru"}, {L::Chinese, nullptr},
      {L::Unknown, nullptr},
  };
  for (const auto& [language, code] : languages) {
    const Locale* l = LocalizationSettings::LocaleForSystemLanguage(language);
    // A null code marks a language that is not in the list, for which the lookup has to return
    // null and not English.
    if (code) {
      ASSERT_NE(l, nullptr) << code;
      EXPECT_EQ(l->code, code);
    } else {
      EXPECT_EQ(l, nullptr);
    }
  }
}

TEST_F(LocalisationTest, SelectionStartsOnEnglishAndRefusesWhatIsNotInTheList) {
  EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), 0);
  EXPECT_EQ(LocalizationSettings::SelectedLocale().code, "en");
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale(8));
  EXPECT_EQ(LocalizationSettings::SelectedLocale().code, "ru");
  // With nine locales the last index is 8, so 9 is the first one past the end.
  for (int bad : {9, -1, 1000}) {
    EXPECT_FALSE(LocalizationSettings::SetSelectedLocale(bad));
    EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), 8) << "index " << bad << " leaves the selection";
  }
  EXPECT_EQ(log().Count("Localisation: no locale 9 (there are 9); the selection stays ru"), 1);
  // Cleared so that the empty log below speaks only for the quiet call.
  log().Clear();
  EXPECT_FALSE(LocalizationSettings::TrySetSelectedLocale(9));
  EXPECT_TRUE(log().Lines().empty()) << "the quiet twin";
  EXPECT_TRUE(LocalizationSettings::TrySetSelectedLocale(7));
  EXPECT_EQ(LocalizationSettings::SelectedLocale().code, "es");
  LocalizationSettings::SetSelectedLocale(8);
  // A locale passed by value is matched by its code: "nl" is not in the list and is refused, while
  // "pt" is found at index 6.
  EXPECT_FALSE(LocalizationSettings::SetSelectedLocale(Locale{"nl", "Dutch"}));
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale(Locale{"pt", ""}));
  EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), 6);

  // Korean comes first so that the next step has something to change. An unlisted language moves
  // the selection to English, unlike a bad index, which leaves it alone.
  LocalizationSettings::SelectLocaleForSystemLanguage(SystemLanguage::Korean);
  EXPECT_EQ(LocalizationSettings::SelectedLocale().code, "ko");
  LocalizationSettings::SelectLocaleForSystemLanguage(SystemLanguage::Chinese);
  EXPECT_EQ(LocalizationSettings::SelectedLocale().code, "en") << "a language outside the list gets English";

  LocalizationSettings::SetSelectedLocale(3);
  Restart();
  // The set-up installed the module only in the first engine, so the restarted one needs it again.
  // Index 3 was selected before, so reading 0 shows that nothing was carried over.
  InstallLocalisation(engine());
  EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), 0) << "each engine starts on English";
}

TEST_F(LocalisationTest, ListenersHearEachChangeOnceInOrderAndNotARepeatOfTheSameLocale) {
  Codes heard;
  // A null owner ties the listener to no object, so it stays until it is removed by the id that
  // this call returns.
  LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& l) { heard.push_back("a:" + l.code); });
  const int b = LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& l) { heard.push_back("b:" + l.code); });
  LocalizationSettings::SetSelectedLocale(1);
  // Neither this repeat nor the refused index 9 below changes the selection, so neither may call a
  // listener.
  LocalizationSettings::SetSelectedLocale(1);
  LocalizationSettings::SetSelectedLocale(9);
  EXPECT_EQ(heard, (Codes{"a:fr", "b:fr"}));
  LocalizationSettings::RemoveSelectedLocaleChangedListener(b);
  LocalizationSettings::SetSelectedLocale(2);
  EXPECT_EQ(heard, (Codes{"a:fr", "b:fr", "a:de"}));
}

TEST_F(LocalisationTest, ListenerOfADestroyedOwnerIsDroppedWithoutBeingCalled) {
  GameObject* owner = GameObject::Create("owner");
  int calls = 0;
  // The owner ties the listener's life to the object: once the object is destroyed, the listener
  // is no longer called.
  LocalizationSettings::AddSelectedLocaleChangedListener(owner, [&](const Locale&) { ++calls; });
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(calls, 1);
  Object::Destroy(owner);  // reads as gone at once, before the end of the frame
  // This change is what meets the dead owner, with no Step in between.
  LocalizationSettings::SetSelectedLocale(2);
  EXPECT_EQ(calls, 1);
  // The entry has left the list and is not merely skipped.
  EXPECT_EQ(LocalisationSystem::Current()->ListenerCount(), 0u);
}

TEST_F(LocalisationTest, ListenersAddedOrRemovedDuringAChangeFollowTheListRule) {
  Codes heard;
  // Declared ahead of the first listener, which captures it by reference. The id is filled in
  // afterwards and read only when a change calls that listener.
  int second = 0;
  LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& l) {
    heard.push_back("first:" + l.code);
    LocalizationSettings::RemoveSelectedLocaleChangedListener(second);
    LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& n) { heard.push_back("late:" + n.code); });
  });
  second = LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& l) { heard.push_back("second:" + l.code); });
  LocalizationSettings::SetSelectedLocale(4);
  EXPECT_EQ(heard, (Codes{"first:ja"})) << "the removed one is skipped, the added one waits";
  heard.clear();
  // The first listener runs again and adds another late one, but that one waits as well. Only the
  // one added during the change to "ja" is heard, so there is a single "late:ko".
  LocalizationSettings::SetSelectedLocale(5);
  EXPECT_EQ(heard, (Codes{"first:ko", "late:ko"}));
}

TEST_F(LocalisationTest, ListenerThatChangesTheLocaleAgainLeavesEveryoneOnTheLastOne) {
  Codes heard;
  LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& l) {
    heard.push_back("a:" + l.code);
    // The change to "fr" calls a, which selects "en" from inside its own callback. That inner
    // change calls a and b with "en", and the outer round then ends without giving b the stale
    // "fr". The test for "fr" also keeps a from calling itself without end.
    if (l.code == "fr") LocalizationSettings::SetSelectedLocale(0);
  });
  LocalizationSettings::AddSelectedLocaleChangedListener(nullptr, [&](const Locale& l) { heard.push_back("b:" + l.code); });
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(heard, (Codes{"a:fr", "a:en", "b:en"})) << "b never hears the locale that was already replaced";
  EXPECT_EQ(LocalizationSettings::SelectedLocale().code, "en");
}

// --- Texts -------------------------------------------------------------------------------

TEST_F(LocalisationTest, TextComesFromTheSelectedLocale) {
  WriteTables("en", R"({"Play": "Play", "Quit": "Quit"})");
  WriteTables("ru", R"({"Play": "Играть", "Quit": "Выход"})");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Play"), "Play");
  LocalizationSettings::SetSelectedLocale(8);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Play"), "Играть");
  // A LocalizedString holds a table name and an entry name and looks them up in the selected
  // locale, just like the direct call.
  EXPECT_EQ((LocalizedString{"Menu", "Quit"}.GetLocalizedString()), "Выход");
  EXPECT_EQ(LocalizedString{}.GetLocalizedString(), "");
  // Texts found in the selected locale leave no trace in the log, so any line here would mean that
  // a fallback was used.
  EXPECT_EQ(log().Lines().size(), 0u);
}

TEST_F(LocalisationTest, MissingEntryFallsBackToEnglishAndLogsOncePerTableAndEntry) {
  WriteTables("en", R"({"Play": "Play", "Quit": "Quit"})");
  WriteTables("fr", R"({"Play": "Jouer"})");
  WriteTables("de", R"({"Play": "Spielen"})");
  // Both French and German lack "Quit". French is asked first, so the one message names French,
  // and the later miss in German stays silent because the pair of table and entry was already
  // reported.
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Quit"), "Quit");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Quit"), "Quit");
  LocalizationSettings::SetSelectedLocale(2);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Quit"), "Quit");
  EXPECT_EQ(log().Count("Localisation: no entry \"Quit\" of table \"Menu\" in French; using the English text"), 1);
  EXPECT_EQ(log().Lines().size(), 1u) << "once for the pair, whatever the locale";

  // English has no such entry either, so the entry name itself is shown. "Play" in table "Shop" is
  // a different pair from "Play" in "Menu" and gets its own message.
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Credits"), "Credits");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Credits"), "Credits");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Shop", "Play"), "Play");
  EXPECT_EQ(log().Count("Localisation: no entry \"Credits\" of table \"Menu\" in any locale; showing the entry name"), 1);
  EXPECT_EQ(log().Count("Localisation: no entry \"Play\" of table \"Shop\" in any locale; showing the entry name"), 1);
}

TEST_F(LocalisationTest, LocaleWithoutItsFileIsReportedOnceAndReadsEnglish) {
  WriteTables("en", R"({"Play": "Play"})");
  // This file has two faults on purpose: it sits under "it" but says it holds "es", and the entry
  // "Bad" is a number. Its one good entry must still be readable.
  WriteAsset("locales/it", R"({"type": "LocaleStringTables", "locale": "es", "tables": {"Menu": {"Play": "Jugar", "Bad": 3}}})");
  LocalizationSettings::SetSelectedLocale(5);  // no locales/ko
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Play"), "Play");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Play"), "Play");
  // Two lookups were made, but the missing file is reported only once.
  EXPECT_EQ(log().Count("Localisation: no string tables for Korean (locales/ko is missing); its texts fall back to English"), 1);

  LocalizationSettings::SetSelectedLocale(3);  // a broken file: what can be read is used
  // The text comes from the file named for the selected locale, although its content claims
  // another one.
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Menu", "Play"), "Jugar");
  EXPECT_EQ(log().Count("Localisation: locales/it says it holds locale \"es\""), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "an entry's text must be a string"), 1);
}

// --- The shipped tables ---------------------------------------------------------------------

TEST(ShippedLocales, EveryLocaleHasItsFileAndEveryEnglishEntry) {
  // No fixture and no installed module here, so the table type has to be registered by hand before
  // the database can load one.
  TypeRegistry::Register<LocaleStringTables>();
  AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  // Must exist before the first load, so that the check for an empty log at the end covers every
  // file read here.
  LogCapture capture;
  auto* english = AssetDatabase::Load<LocaleStringTables>("locales/en");
  ASSERT_NE(english, nullptr);
  for (const Locale& l : LocalizationSettings::AvailableLocales()) {
    SCOPED_TRACE(l.code);
    auto* tables = AssetDatabase::Load<LocaleStringTables>("locales/" + l.code);
    ASSERT_NE(tables, nullptr);
    // The locale written inside the file must agree with the file's name.
    EXPECT_EQ(tables->locale(), l.code);
    // Each locale must have text for these four entries of the "Demo" table, so renaming one in
    // the shipped files means changing it here too.
    for (const char* entry : {"Hello", "Play", "Settings", "Language"}) {
      const std::string* text = tables->Find("Demo", entry);
      ASSERT_NE(text, nullptr) << entry;
      EXPECT_FALSE(text->empty());
    }
  }
  EXPECT_EQ(capture.Lines().size(), 0u);
  // The database is shared by the whole program, so what was loaded here is dropped before other
  // tests run. The table pointers above must not be used after this.
  AssetDatabase::UnloadAll();
}

}  // namespace
