#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace flow::ui {
namespace {

constexpr const char* kHelpText =
    "用法：flowdesigner [选项] [文件.PSR]\n"
    "流程设计器：绘制业务流程图，保存为 .PSR 文件，并解析为流程数据。\n"
    "\n"
    "选项：\n"
    "  -h, --help      显示本帮助\n"
    "  -v, --version   显示版本\n"
    "\n"
    "参数：\n"
    "  文件.PSR         启动时打开的流程图文件\n"
    "  -- 文件          以 - 开头的文件名写在 -- 之后\n";

struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
};

void configure(QCommandLineParser& parser, const Options& options) {
  // "-platform xcb" and Qt's other one-dash options are words, not bundles of letters (a
  // bundle "-stylesheet" would hold an "h").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(options.help);
  parser.addOption(options.version);
  parser.addPositionalArgument(QStringLiteral("file"), QString());
}

void print(FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
  std::fflush(stream);
}

}  // namespace

std::optional<int> answerTextRequests(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  Options options;
  configure(parser, options);
  // Options of Qt's own (still in argv here) are unknown to this parser; they do not matter
  // for the question whether help or version was asked for.
  parser.parse(arguments);
  if (parser.isSet(options.help)) {
    print(stdout, QString::fromUtf8(kHelpText));
    return 0;
  }
  if (parser.isSet(options.version)) {
    print(stdout, QStringLiteral("flowdesigner %1\n").arg(QStringLiteral(FLOW_VERSION)));
    return 0;
  }
  return std::nullopt;
}

SplitCommandLine splitAtDoubleDash(int argc, char** argv) {
  SplitCommandLine split;
  int i = 0;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) split.forQt.push_back(argv[i]);
  split.argc = static_cast<int>(split.forQt.size());
  split.forQt.push_back(nullptr);
  for (++i; i < argc; ++i) split.files << QString::fromLocal8Bit(argv[i]);
  return split;
}

std::optional<StartupRequest> readCommandLine(const QCoreApplication& app,
                                              const QStringList& filesAfterDoubleDash) {
  QCommandLineParser parser;
  Options options;
  configure(parser, options);
  if (!parser.parse(app.arguments())) {
    print(stderr, QStringLiteral("flowdesigner: %1\n%2").arg(parser.errorText(), QString::fromUtf8(kHelpText)));
    return std::nullopt;
  }
  const QStringList files = parser.positionalArguments() + filesAfterDoubleDash;
  if (files.size() > 1) {
    print(stderr, QStringLiteral("flowdesigner: 一次只能打开一个文件\n%1").arg(QString::fromUtf8(kHelpText)));
    return std::nullopt;
  }
  StartupRequest request;
  // Absolute, so that the drawing's own file stays the same whatever the current directory.
  if (!files.isEmpty()) request.file = QFileInfo(files.front()).absoluteFilePath();
  return request;
}

}  // namespace flow::ui
