#include "ui/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include "render/colors.h"

namespace flow::ui {
namespace {

struct NamedWeight {
  const char* name;
  int weight;
};
constexpr std::array<NamedWeight, 9> kWeights{{{"极细", 100},
                                               {"特细", 200},
                                               {"细体", 300},
                                               {"常规", 400},
                                               {"中等", 500},
                                               {"半粗", 600},
                                               {"粗体", 700},
                                               {"特粗", 800},
                                               {"黑体", 900}}};

struct NamedColor {
  const char* name;
  std::int64_t color;  // blue*65536 + green*256 + red
};
// The sixteen basic colours of the font dialog's colour list.
constexpr std::array<NamedColor, 16> kColors{{{"黑色", 0x000000},
                                              {"褐红色", 0x000080},
                                              {"绿色", 0x008000},
                                              {"橄榄色", 0x008080},
                                              {"藏青色", 0x800000},
                                              {"紫色", 0x800080},
                                              {"深青色", 0x808000},
                                              {"灰色", 0x808080},
                                              {"银色", 0xC0C0C0},
                                              {"红色", 0x0000FF},
                                              {"酸橙色", 0x00FF00},
                                              {"黄色", 0x00FFFF},
                                              {"蓝色", 0xFF0000},
                                              {"紫红色", 0xFF00FF},
                                              {"水绿色", 0xFFFF00},
                                              {"白色", 0xFFFFFF}}};

QIcon swatch(std::int64_t color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(fromRgbNumber(color));
  return QIcon(pixmap);
}

// Size shown when the choice carries none.
constexpr int kDefaultPointSizeTenths = 100;

}  // namespace

FontDialog::FontDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("font_dialog"));
  setWindowTitle(QStringLiteral("字体"));

  face_ = new QComboBox(this);
  face_->setObjectName(QStringLiteral("face"));
  face_->setEditable(true);
  face_->setInsertPolicy(QComboBox::NoInsert);
  face_->addItems(QFontDatabase::families());

  style_ = new QComboBox(this);
  style_->setObjectName(QStringLiteral("style"));
  style_->addItem(QStringLiteral("常规"), false);
  style_->addItem(QStringLiteral("斜体"), true);

  weight_ = new QComboBox(this);
  weight_->setObjectName(QStringLiteral("weight"));
  for (const NamedWeight& w : kWeights) weight_->addItem(QString::fromUtf8(w.name), w.weight);

  size_ = new QDoubleSpinBox(this);
  size_->setObjectName(QStringLiteral("size"));
  size_->setDecimals(1);
  size_->setRange(1.0, 1638.0);
  size_->setSingleStep(1.0);
  size_->setSuffix(QStringLiteral(" 磅"));

  underline_ = new QCheckBox(QStringLiteral("下划线(&U)"), this);
  underline_->setObjectName(QStringLiteral("underline"));
  strikeout_ = new QCheckBox(QStringLiteral("删除线(&K)"), this);
  strikeout_->setObjectName(QStringLiteral("strikeout"));

  color_ = new QComboBox(this);
  color_->setObjectName(QStringLiteral("color"));
  for (const NamedColor& c : kColors)
    color_->addItem(swatch(c.color), QString::fromUtf8(c.name), QVariant::fromValue<qint64>(c.color));

  sample_ = new QLabel(QStringLiteral("示例 AaBbYyZz"), this);
  sample_->setObjectName(QStringLiteral("sample"));
  sample_->setMinimumSize(220, 60);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setFrameShape(QFrame::StyledPanel);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("字体(&F)："), face_);
  form->addRow(QStringLiteral("字形(&Y)："), style_);
  form->addRow(QStringLiteral("粗细(&W)："), weight_);
  form->addRow(QStringLiteral("大小(&S)："), size_);
  form->addRow(QString(), underline_);
  form->addRow(QString(), strikeout_);
  form->addRow(QStringLiteral("颜色(&C)："), color_);
  form->addRow(QStringLiteral("示例："), sample_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(face_, &QComboBox::currentTextChanged, this, [this] { updateSample(); });
  connect(style_, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
  connect(weight_, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
  connect(size_, &QDoubleSpinBox::valueChanged, this, [this] { updateSample(); });
  connect(underline_, &QCheckBox::toggled, this, [this] { updateSample(); });
  connect(strikeout_, &QCheckBox::toggled, this, [this] { updateSample(); });
  connect(color_, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });

  setChoice(FontChoice{});
}

void FontDialog::setChoice(const FontChoice& choice) {
  opened_ = choice;
  // The face is kept as named even when it is not installed (fontconfig substitutes it).
  const QString face = QString::fromStdString(choice.face);
  if (!face.isEmpty() && face_->findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
    face_->insertItem(0, face);
  if (!face.isEmpty()) face_->setCurrentText(face);

  style_->setCurrentIndex(choice.italic ? 1 : 0);

  // The nearest offered weight; an unset weight (0) shows as regular.
  const int wanted = choice.weight > 0 ? choice.weight : 400;
  int best = 0;
  for (int i = 1; i < weight_->count(); ++i)
    if (std::abs(weight_->itemData(i).toInt() - wanted) <
        std::abs(weight_->itemData(best).toInt() - wanted))
      best = i;
  weight_->setCurrentIndex(best);

  const int tenths = choice.point_size_tenths > 0 ? choice.point_size_tenths : kDefaultPointSizeTenths;
  size_->setValue(tenths / 10.0);
  underline_->setChecked(choice.underline);
  strikeout_->setChecked(choice.strikeout);
  selectColor(choice.color);
  updateSample();
}

void FontDialog::selectColor(std::int64_t color) {
  int index = color_->findData(QVariant::fromValue<qint64>(color));
  if (index < 0) {
    color_->addItem(swatch(color), QStringLiteral("自定义"), QVariant::fromValue<qint64>(color));
    index = color_->count() - 1;
  }
  color_->setCurrentIndex(index);
}

FontChoice FontDialog::choice() const {
  FontChoice result = opened_;
  result.face = face_->currentText().toStdString();
  result.italic = style_->currentData().toBool();
  result.weight = weight_->currentData().toInt();
  result.point_size_tenths = int(std::lround(size_->value() * 10.0));
  result.underline = underline_->isChecked();
  result.strikeout = strikeout_->isChecked();
  result.color = color_->currentData().value<qint64>();
  return result;
}

void FontDialog::updateSample() {
  const FontChoice shown = choice();
  QFont font(QString::fromStdString(shown.face));
  font.setPointSizeF(shown.point_size_tenths / 10.0);
  font.setWeight(QFont::Weight(shown.weight));
  font.setItalic(shown.italic);
  font.setUnderline(shown.underline);
  font.setStrikeOut(shown.strikeout);
  sample_->setFont(font);
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::WindowText, fromRgbNumber(shown.color));
  sample_->setPalette(palette);
}

bool runFontDialog(QWidget* parent, FontChoice& choice) {
  FontDialog dialog(parent);
  dialog.setChoice(choice);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

}  // namespace flow::ui
