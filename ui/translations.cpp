#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace flow::ui {

bool installChineseTranslations(QCoreApplication& app) {
  // Owned by the application: translations are looked up for as long as it runs.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void useChineseFormats() {
  if (QLocale::system().language() == QLocale::Chinese) return;
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

}  // namespace flow::ui
