// The pure decision: which step each alert of an answer calls for, what is
// kept of it, what is in effect and how the tray and a notification word
// it.
#include "alerts/alert_decision.h"

#include <QtTest>

#include "alerts_test_support.h"

using namespace zephlow::alerts;
using namespace zephlow::alerts::testing;
using Kind = AlertStep::Kind;
using zephlow::platform::NotificationUrgency;

namespace {

// Builds an alert with just the fields the decision tests need. The default end, 18:00 at -06:00,
// is midnight UTC on the 15th, which the recording test relies on.
Alert Make(const std::string& id, const std::string& type = "Alert",
           std::vector<std::string> references = {},
           const char* ends = "2026-01-14T18:00:00-06:00") {
  Alert alert;
  alert.id = id;
  alert.event = "Wind Advisory";
  alert.message_type = type;
  alert.references = std::move(references);
  // A null `ends` leaves the field as a new Alert has it, which stands for an alert that gives no
  // end.
  if (ends != nullptr) {
    alert.ends = QDateTime::fromString(QString::fromLatin1(ends), Qt::ISODate);
  }
  return alert;
}

// The ids passed here name the role of each candidate, so a failed comparison shows which one was
// picked.
Alert Ranked(const std::string& id, const std::string& severity,
             const std::string& urgency) {
  Alert alert = Make(id);
  alert.severity = severity;
  alert.urgency = urgency;
  return alert;
}

}  // namespace

// Qt Test carries data columns through QVariant, which needs these types declared. The macro has
// to stand at global scope, ahead of the addColumn and QFETCH calls that use them.
Q_DECLARE_METATYPE(Alert)
Q_DECLARE_METATYPE(std::vector<ToldAlert>)
Q_DECLARE_METATYPE(std::optional<AlertStep>)

class AlertDecisionTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds tests through the private slots. A slot ending in _data fills the rows for the
  // slot of the same name, so the two names must be kept in step.
  void Steps_data();
  void Steps();
  void RecordingNewUpdateAndCancel();
  void NothingShownIsNotTold();
  void PruneDropsEndedUnlistedAndBounds();
  void InEffect();
  void MostSevereFirstBySeverityThenUrgency();
  void UntilText_data();
  void UntilText();
  void NotificationTexts();
  void NotificationUrgency_data();
  void NotificationUrgency();
};

// Each row gives an alert, what was told before and the expected step; an empty optional means
// that nothing is to be done.
void AlertDecisionTest::Steps_data() {
  QTest::addColumn<Alert>("alert");
  QTest::addColumn<std::vector<ToldAlert>>("told");
  QTest::addColumn<std::optional<AlertStep>>("step");

  // The fields are the alert's id, its notification number and its end time. A notification number
  // of 0 means that the entry owns no open notification.
  const std::vector<ToldAlert> told_a = {{"A", 7, 0}};
  QTest::newRow("new alert, nothing told")
      << Make("A") << std::vector<ToldAlert>{}
      << std::optional<AlertStep>(AlertStep{Kind::kNotify, 0});
  QTest::newRow("told already: a repeat tells nothing")
      << Make("A") << told_a << std::optional<AlertStep>();
  // The 7 of the told alert has to come back in the step, since that number says which
  // notification to replace.
  QTest::newRow("an update of a told alert replaces it")
      << Make("B", "Update", {"A"}) << told_a
      << std::optional<AlertStep>(AlertStep{Kind::kNotify, 7});
  QTest::newRow("an update of alerts never told is new")
      << Make("B", "Update", {"X", "Y"}) << told_a
      << std::optional<AlertStep>(AlertStep{Kind::kNotify, 0});
  // A holds 0 and B holds 9, so the entry without an open notification must not supply the number.
  QTest::newRow("an update replaces the newest notification still open")
      << Make("C", "Update", {"A", "B"})
      << std::vector<ToldAlert>{{"A", 0, 0}, {"B", 9, 0}}
      << std::optional<AlertStep>(AlertStep{Kind::kNotify, 9});
  // The message type decides here, not the reference: as an "Update" the same alert would replace
  // 7.
  QTest::newRow("a new alert that references a told one is still new")
      << Make("B", "Alert", {"A"}) << told_a
      << std::optional<AlertStep>(AlertStep{Kind::kNotify, 0});
  QTest::newRow("a cancellation closes the told alert's notification")
      << Make("C", "Cancel", {"A"}) << told_a
      << std::optional<AlertStep>(AlertStep{Kind::kClose, 7});
  // A step is still expected, only with number 0. The next row differs in that its reference was
  // never told, and there no step may come back.
  QTest::newRow("a cancellation of one already replaced closes nothing open")
      << Make("C", "Cancel", {"A"}) << std::vector<ToldAlert>{{"A", 0, 0}}
      << std::optional<AlertStep>(AlertStep{Kind::kClose, 0});
  QTest::newRow("a cancellation of nothing told calls for nothing")
      << Make("C", "Cancel", {"X"}) << told_a << std::optional<AlertStep>();
}

void AlertDecisionTest::Steps() {
  QFETCH(Alert, alert);
  QFETCH(std::vector<ToldAlert>, told);
  QFETCH(std::optional<AlertStep>, step);
  const std::optional<AlertStep> decided = DecideAlertStep(alert, told);
  QCOMPARE(decided.has_value(), step.has_value());
  // QCOMPARE leaves the function on failure, so here both optionals are known to be set or empty
  // together; returning avoids dereferencing empty ones.
  if (!step) return;
  QCOMPARE(decided->kind, step->kind);
  QCOMPARE(decided->notification, step->notification);
}

// Runs one list through a whole life: new alert, update, cancellation. Each part depends on the
// entries left by the one before, so the order matters.
void AlertDecisionTest::RecordingNewUpdateAndCancel() {
  std::vector<ToldAlert> told;
  const Alert first = Make("A");
  // The third argument is the number under which the notification was shown; it ends up in the new
  // entry.
  RecordAlertStep(first, {Kind::kNotify, 0}, 3u, told);
  QCOMPARE(told.size(), std::size_t{1});
  QCOMPARE(told[0].id, std::string("A"));
  QCOMPARE(told[0].notification, 3u);
  // 18:00 at -06:00 is 00:00 UTC on the next day.
  QCOMPARE(told[0].until, Utc("2026-01-15T00:00:00Z"));

  // The server kept the number: the update now owns it, the first none.
  const Alert update = Make("B", "Update", {"A"}, "2026-01-14T21:00:00-06:00");
  RecordAlertStep(update, {Kind::kNotify, 3}, 3u, told);
  QCOMPARE(told.size(), std::size_t{2});
  QCOMPARE(told[0].notification, 0u);
  QCOMPARE(told[1].id, std::string("B"));
  QCOMPARE(told[1].notification, 3u);
  QCOMPARE(told[1].until, Utc("2026-01-15T03:00:00Z"));
  QVERIFY(!DecideAlertStep(update, told));  // a repeat of the update

  const Alert cancel = Make("C", "Cancel", {"A", "B"});
  // A close shows nothing, so no number is passed, yet the cancellation is recorded all the same.
  // That entry is what makes the repeat at the end call for no step.
  RecordAlertStep(cancel, {Kind::kClose, 3}, std::nullopt, told);
  QCOMPARE(told.size(), std::size_t{3});
  // The update gives up its number once its notification is closed, so a later step cannot pick it
  // up again.
  QCOMPARE(told[1].notification, 0u);
  QCOMPARE(told[2].id, std::string("C"));
  QCOMPARE(told[2].notification, 0u);
  QVERIFY(!DecideAlertStep(cancel, told));
}

void AlertDecisionTest::NothingShownIsNotTold() {
  std::vector<ToldAlert> told = {{"A", 3, 0}};
  // A notify step with no number means that nothing was shown, unlike a close step, where the
  // missing number is normal.
  RecordAlertStep(Make("B", "Update", {"A"}), {Kind::kNotify, 3}, std::nullopt,
                  told);
  // No server showed it: the next answer tries again, and the first keeps
  // its notification.
  QCOMPARE(told.size(), std::size_t{1});
  QCOMPARE(told[0].notification, 3u);
  // The update must still call for a step, which it would not if it had been recorded.
  QVERIFY(DecideAlertStep(Make("B", "Update", {"A"}), told));
}

void AlertDecisionTest::PruneDropsEndedUnlistedAndBounds() {
  const qint64 now = Utc("2026-01-15T01:00:00Z");
  // Two entries ended a minute ago and differ only in whether the current answer lists them. An
  // end of 0 means that none was given, so it must not be taken for a time long past.
  std::vector<ToldAlert> told = {
      {"ended", 1, now - 60},
      {"ended but listed", 2, now - 60},
      {"in effect", 3, now + 60},
      {"no end", 4, 0},
  };
  // The first argument is the current answer; being listed there keeps "ended but listed" although
  // its end has passed.
  PruneToldAlerts({Make("ended but listed")}, now, told);
  QCOMPARE(told.size(), std::size_t{3});
  QCOMPARE(told[0].id, std::string("ended but listed"));
  QCOMPARE(told[1].id, std::string("in effect"));
  QCOMPARE(told[2].id, std::string("no end"));
  // An alert without an end is kept two days from now.
  QCOMPARE(told[2].until, now + 2 * 24 * 3600);

  std::vector<ToldAlert> many;
  for (int i = 0; i < 250; ++i) {
    // These ends lie an hour ahead, so only the size limit can remove entries.
    many.push_back({"id" + std::to_string(i), 0, now + 3600});
  }
  PruneToldAlerts({}, now, many);
  QCOMPARE(many.size(), kMaxToldAlerts);
  // The oldest entries, at the front, are the ones dropped: of 250, id0 to id49 go and id50 to
  // id249 stay, which makes 200.
  QCOMPARE(many.front().id, std::string("id50"));
  QCOMPARE(many.back().id, std::string("id249"));
}

void AlertDecisionTest::InEffect() {
  const qint64 now = Utc(kChicagoNow);
  const AlertReport alert = FixtureReport("chicago-alert.json");
  QCOMPARE(AlertsInEffect(alert.alerts, now).size(), std::size_t{1});
  // At 6:00 PM it has ended.
  QVERIFY(AlertsInEffect(alert.alerts, Utc("2026-01-15T00:00:00Z")).empty());
  // A cancellation is never in effect.
  QVERIFY(
      AlertsInEffect(FixtureReport("chicago-cancel.json").alerts, now).empty());
  // One answer holding an alert and its update: the update alone.
  std::vector<Alert> both = alert.alerts;
  both.push_back(FixtureReport("chicago-update.json").alerts.front());
  const std::vector<Alert> in_effect = AlertsInEffect(both, now);
  QCOMPARE(in_effect.size(), std::size_t{1});
  QCOMPARE(in_effect.front().id, std::string(kChicagoUpdate));
  // No end given: in effect.
  QCOMPARE(AlertsInEffect({Make("A", "Alert", {}, nullptr)}, now).size(),
           std::size_t{1});
}

void AlertDecisionTest::MostSevereFirstBySeverityThenUrgency() {
  // An empty list has no most severe alert, so the result must be empty too.
  QVERIFY(!MostSevere({}));
  // Severity is compared first: "Severe" wins with the urgency "Future" over lesser alerts that
  // are "Immediate". "Unknown" must not outrank a known severity.
  QCOMPARE(MostSevere({Ranked("minor", "Minor", "Immediate"),
                       Ranked("moderate", "Moderate", "Expected"),
                       Ranked("severe", "Severe", "Future"),
                       Ranked("unknown", "Unknown", "Immediate")})
               ->id,
           std::string("severe"));
  // With equal severity the urgency decides, even though the winner comes second in the list.
  QCOMPARE(MostSevere({Ranked("expected", "Moderate", "Expected"),
                       Ranked("immediate", "Moderate", "Immediate")})
               ->id,
           std::string("immediate"));
  // On a full tie the earlier alert stays in front, so the choice follows the order of the list.
  QCOMPARE(MostSevere({Ranked("first", "Extreme", "Immediate"),
                       Ranked("second", "Extreme", "Immediate")})
               ->id,
           std::string("first"));
}

// The times are kept as text and parsed in the test. Expected texts follow the clock of the offset
// written in `until`, not UTC or the machine's own zone.
void AlertDecisionTest::UntilText_data() {
  QTest::addColumn<QString>("until");
  QTest::addColumn<QString>("now");
  QTest::addColumn<QString>("text");
  QTest::newRow("later the same day")
      << "2026-01-14T18:00:00-06:00" << kChicagoNow << "6:00 PM";
  // 03:00 UTC on the 15th is still 9:00 PM on the 14th at -06:00, so no weekday may appear.
  // Comparing UTC dates would add one.
  QTest::newRow("the same day on the place's clock, the next in UTC")
      << "2026-01-14T18:00:00-06:00"
      << "2026-01-15T03:00:00Z"
      << "6:00 PM";
  // 23:10 UTC is 5:10 PM on the 13th at -06:00, a day before the end.
  QTest::newRow("tomorrow: with its day (14 January 2026 is a Wednesday)")
      << "2026-01-14T18:00:00-06:00"
      << "2026-01-13T23:10:00Z"
      << "Wed 6:00 PM";
  // Midnight belongs to the day it begins, Thursday the 15th, and hour 0 is written as 12 AM.
  QTest::newRow("midnight")
      << "2026-01-15T00:00:00-06:00" << kChicagoNow << "Thu 12:00 AM";
  // 21:00 UTC is 11:00 AM on the same day at -10:00. Hour 12 has to stay 12 and turn to PM.
  QTest::newRow("half past noon, Honolulu") << "2026-09-25T12:30:00-10:00"
                                            << "2026-09-25T21:00:00Z"
                                            << "12:30 PM";
  QTest::newRow("morning") << "2019-12-22T10:05:00-08:00"
                           << "2019-12-22T17:00:00Z"
                           << "10:05 AM";
}

void AlertDecisionTest::UntilText() {
  QFETCH(QString, until);
  QFETCH(QString, now);
  QFETCH(QString, text);
  // The qualified name is needed because the test slot UntilText hides the free function inside
  // this class.
  QCOMPARE(QString::fromStdString(zephlow::alerts::UntilText(
               QDateTime::fromString(until, Qt::ISODate),
               Utc(now.toLatin1().constData()))),
           text);
}

void AlertDecisionTest::NotificationTexts() {
  const Alert alert = FixtureReport("chicago-alert.json").alerts.front();
  const auto notification = NotificationOf(alert, Utc(kChicagoNow));
  QCOMPARE(notification.summary, std::string("Wind Advisory until 6:00 PM"));
  QCOMPARE(notification.body,
           std::string("Wind Advisory issued January 14 at 4:45PM CST until "
                       "January 14 at 6:00PM CST by NWS Chicago IL\n"
                       "Cook; DuPage; Lake"));
  // NotificationOf by itself names nothing to replace; 0 stands for a fresh notification.
  QCOMPARE(notification.replaces, 0u);
  // The one-line text has to match the summary checked above, so the two wordings cannot drift
  // apart.
  QCOMPARE(AlertLine(alert, Utc(kChicagoNow)),
           std::string("Wind Advisory until 6:00 PM"));
  // No end given: the event alone.
  QCOMPARE(AlertLine(Make("A", "Alert", {}, nullptr), 0),
           std::string("Wind Advisory"));
}

void AlertDecisionTest::NotificationUrgency_data() {
  QTest::addColumn<QString>("severity");
  // An int column needs no metatype declaration, unlike the enum itself.
  QTest::addColumn<int>("urgency");
  QTest::newRow("Extreme") << "Extreme" << 2;
  QTest::newRow("Severe") << "Severe" << 2;
  QTest::newRow("Moderate") << "Moderate" << 1;
  QTest::newRow("Minor") << "Minor" << 0;
  // An unknown or absent severity shares the lowest level with "Minor", so missing data never
  // raises the urgency.
  QTest::newRow("Unknown") << "Unknown" << 0;
  QTest::newRow("none given") << "" << 0;
}

void AlertDecisionTest::NotificationUrgency() {
  QFETCH(QString, severity);
  QFETCH(int, urgency);
  Alert alert = Make("A");
  alert.severity = severity.toStdString();
  QCOMPARE(static_cast<int>(NotificationOf(alert, 0).urgency), urgency);
}

// Lets a runner elsewhere start this class in place of a main function of its own. qExec returns
// the number of failed tests, so 0 means that all passed.
int RunAlertDecisionTest(int argc, char** argv) {
  AlertDecisionTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alert_decision_test.moc"
