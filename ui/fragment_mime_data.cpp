#include "ui/fragment_mime_data.h"

#include <QImage>
#include <QStringList>
#include <QVariant>

#include "clipboard/fragment_text.h"
#include "ui/fragment_pictures.h"

namespace flow::ui {
namespace {

QString fragmentType() {
  return QString::fromUtf8(kFragmentMimeType.data(), static_cast<qsizetype>(kFragmentMimeType.size()));
}
const QString kSvgType = QStringLiteral("image/svg+xml");
const QString kPngType = QStringLiteral("image/png");
const QString kImageType = QStringLiteral("application/x-qt-image");

}  // namespace

FragmentMimeData::FragmentMimeData(QByteArray fragment) : bytes_(std::move(fragment)) {}

QStringList FragmentMimeData::formats() const { return {fragmentType(), kSvgType, kPngType, kImageType}; }

bool FragmentMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

const Fragment* FragmentMimeData::fragment() const {
  if (!fragment_) {
    FragmentReading reading = read_fragment(std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())));
    fragment_ = reading.fragment ? std::move(*reading.fragment) : Fragment{};
  }
  return fragment_->empty() ? nullptr : &*fragment_;
}

QVariant FragmentMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
  if (mimeType == fragmentType()) return bytes_;
  if (mimeType == kSvgType) {
    if (!svg_) svg_ = fragment() ? fragmentSvg(*fragment()) : QByteArray();
    return *svg_;
  }
  if (mimeType == kPngType || mimeType == kImageType) {
    if (!png_) png_ = fragment() ? fragmentPng(*fragment()) : QByteArray();
    if (mimeType == kPngType) return *png_;
    return QImage::fromData(*png_, "PNG");
  }
  return QMimeData::retrieveData(mimeType, type);
}

}  // namespace flow::ui
