// A user's pick in a combo box: open its list and click the entry.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace zephlow::locations::testing {

inline void Pick(QComboBox* combo, const QString& text) {
  const int index =
      combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  QVERIFY2(index >= 0, qPrintable(text));
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  const QModelIndex item = view->model()->index(index, 0);
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(item).center());
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(combo->currentText(), text);
}

}  // namespace zephlow::locations::testing
