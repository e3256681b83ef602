// A program that is no designer, reading the X clipboard as an office program or an image
// editor does: it waits (up to five seconds) for a picture there and writes what it found into
// the folder it is given: formats.txt (one format a line), clipboard.png and clipboard.svg.
// Exit status 0 when both pictures were there, 1 when not, 2 for wrong arguments.

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString png = QStringLiteral("image/png"), svg = QStringLiteral("image/svg+xml");
  QElapsedTimer waited;
  waited.start();
  const QMimeData* data = nullptr;
  while (waited.elapsed() < 5000) {
    QCoreApplication::processEvents();
    data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasFormat(png)) break;
    QThread::msleep(50);
  }
  if (!data) return 1;
  write(folder + QStringLiteral("/formats.txt"), data->formats().join(QLatin1Char('\n')).toUtf8());
  const QByteArray picture = data->data(png), vector = data->data(svg);
  write(folder + QStringLiteral("/clipboard.png"), picture);
  write(folder + QStringLiteral("/clipboard.svg"), vector);
  return picture.isEmpty() || vector.isEmpty() ? 1 : 0;
}
