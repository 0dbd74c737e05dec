// The weather service's forecast phrases become sky words of the fixed set
// (sky_text.h) that Zephlow's own sky-word search (SkyConditionKey) leads
// to the picture of their weather: the phrases of the recorded forecasts,
// the chance words, "then", and the words forecasts use that observations
// do not. The pictures follow the sky-word order of docs/conditions-file.md.
#include "companion/bridge/days/forecast_sky.h"

#include <QtTest>

#include "conditions/parse_conditions.h"
#include "test_suites.h"

using zephlow::companion::bridge::Intensity;
using zephlow::companion::bridge::MoreTelling;
using zephlow::companion::bridge::Sky;
using zephlow::companion::bridge::SkyFromForecastText;
using zephlow::companion::bridge::SkyKind;
using zephlow::companion::bridge::SkyText;

namespace {

QString PictureOf(const std::string& text) {
  const auto key = zephlow::conditions::SkyConditionKey(text);
  return key ? QString::fromStdString(*key) : QStringLiteral("<none>");
}

}  // namespace

class ForecastSkyTest : public QObject {
  Q_OBJECT

 private slots:
  void phrases_data();
  void phrases();
  void theMoreTelling();
};

void ForecastSkyTest::phrases_data() {
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("picture");
  const QList<std::array<const char*, 3>> rows = {
      // Cover, by day and by night.
      {"Sunny", "Clear", "sun"},
      {"Mostly Sunny", "Mostly Clear", "sun"},
      {"Partly Sunny", "Partly Cloudy", "pcloudy"},
      {"Partly Cloudy", "Partly Cloudy", "pcloudy"},
      {"Mostly Cloudy", "Mostly Cloudy", "mcloudy"},
      {"Cloudy", "Cloudy", "cloud"},
      {"Clear", "Clear", "sun"},
      {"Mostly Clear", "Mostly Clear", "sun"},
      {"Increasing Clouds", "Mostly Cloudy", "mcloudy"},
      {"Decreasing Clouds", "Partly Cloudy", "pcloudy"},
      // Chances are the weather's; "Slight" is no light rain.
      {"Chance Rain Showers", "Rain Showers", "rain"},
      {"Slight Chance Rain Showers", "Rain Showers", "rain"},
      {"Chance Light Rain", "Light Rain", "rain"},
      {"Light Rain Likely", "Light Rain", "rain"},
      {"Showers And Thunderstorms", "Thunderstorms and Rain", "bolt"},
      {"Chance Showers And Thunderstorms", "Thunderstorms and Rain", "bolt"},
      {"Isolated Thunderstorms", "Thunderstorm", "bolt"},
      {"Chance T-storms", "Thunderstorm", "bolt"},
      {"Scattered Snow Showers", "Snow Showers", "snow"},
      {"Heavy Snow", "Heavy Snow", "snow"},
      {"Rain And Snow Likely", "Rain and Snow", "snow"},
      {"Wintry Mix", "Rain and Snow", "snow"},
      {"Chance Flurries", "Light Snow", "snow"},
      {"Sprinkles", "Light Rain", "rain"},
      {"Blizzard", "Heavy Blowing Snow", "snow"},
      {"Freezing Rain", "Freezing Rain", "rain"},
      {"Chance Rain/Freezing Rain", "Freezing Rain", "rain"},
      {"Sleet", "Sleet (Frozen Rain)", "rain"},
      {"Patchy Drizzle", "Drizzle", "mist"},
      {"Patchy Fog", "Fog", "mcloudy"},
      {"Areas Of Dense Fog", "Fog", "mcloudy"},
      {"Patchy Freezing Fog", "Freezing Fog", "mcloudy"},
      {"Areas Of Smoke", "Smoke and Haze", "haze"},
      {"Widespread Haze", "Haze", "haze"},
      {"Patchy Blowing Dust", "Dust and Haze", "haze"},
      {"Hurricane Conditions", "Thunderstorms and Heavy Rain", "bolt"},
      // "then": the most telling part, each with its own intensity.
      {"Slight Chance Light Rain then Partly Cloudy", "Light Rain", "rain"},
      {"Patchy Fog then Mostly Sunny", "Fog", "mcloudy"},
      {"Mostly Cloudy then Patchy Fog", "Fog", "mcloudy"},
      {"Light Rain Likely then Showers And Thunderstorms",
       "Thunderstorms and Rain", "bolt"},
      {"Sunny then Mostly Cloudy", "Mostly Cloudy", "mcloudy"},
      {"Patchy Frost then Sunny", "Clear", "sun"},
      // Nothing of the sky.
      {"Hot", "<none>", "<none>"},
      {"Breezy", "<none>", "<none>"},
      {"Patchy Frost", "<none>", "<none>"},
      {"", "<none>", "<none>"},
  };
  for (const auto& [phrase, text, picture] : rows) {
    // The phrase doubles as the row's name, so a failure names its phrase. The empty phrase would
    // leave the row without a name, hence "empty". Qt stores the const char* values as QString,
    // which is what the columns declare.
    QTest::newRow(phrase[0] ? phrase : "empty") << phrase << text << picture;
  }
}

// A phrase is checked in two steps, first its sky words and then the picture those words lead to.
// "Patchy Fog then Mostly Sunny" must give "Fog", and "Fog" must give "mcloudy".
void ForecastSkyTest::phrases() {
  QFETCH(QString, phrase);
  QFETCH(QString, text);
  QFETCH(QString, picture);
  const auto sky = SkyFromForecastText(phrase.toStdString());
  QCOMPARE(sky ? QString::fromStdString(SkyText(*sky)) : QString("<none>"),
           text);
  if (sky) QCOMPARE(PictureOf(SkyText(*sky)), picture);
}

// These pairs test the choice itself, without the phrase reading in between.
void ForecastSkyTest::theMoreTelling() {
  const Sky rain{SkyKind::kRain, Intensity::kLight, false};
  const Sky heavy_rain{SkyKind::kRain, Intensity::kHeavy, false};
  const Sky thunder{SkyKind::kThunderstorm, Intensity::kModerate, false};
  const Sky clear{SkyKind::kClear, Intensity::kModerate, false};
  // The same pair is tried in both orders, since the result must not hang on which sky is named
  // first.
  QCOMPARE(SkyText(*MoreTelling(rain, thunder)), std::string("Thunderstorm"));
  QCOMPARE(SkyText(*MoreTelling(thunder, rain)), std::string("Thunderstorm"));
  // Within one kind the stronger intensity wins.
  QCOMPARE(SkyText(*MoreTelling(rain, heavy_rain)), std::string("Heavy Rain"));
  // The kind counts before the intensity: light rain wins over a clear sky of moderate intensity.
  QCOMPARE(SkyText(*MoreTelling(clear, rain)), std::string("Light Rain"));
  // A missing sky loses to a present one, and two missing ones stay missing.
  QCOMPARE(SkyText(*MoreTelling(std::nullopt, clear)), std::string("Clear"));
  QVERIFY(!MoreTelling(std::nullopt, std::nullopt));
}

// qExec returns the number of failed tests, so 0 means that all passed.
int RunForecastSkyTest(int argc, char** argv) {
  ForecastSkyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "forecast_sky_test.moc"
