/*
 * Loads and saves the comparison plans as one versioned JSON document. readPlanFile checks the
 * file's kind and size, reads it, and hands the bytes to PlanReader, which walks the whole
 * document but keeps only the first problem it meets. Any problem moves the file aside through
 * asideName and movedAside and gives no plans. writePlanFile builds the same layout (version, then
 * plans, each with name/value figure pairs and an optional five-cell schedule) and writes it
 * through QSaveFile after making the folder. Every failure comes back as a message for the user.
 */
#include "window/plan_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace quorrin {

namespace {

// Limits applied while reading: a file over 4 MiB is moved aside unread, and the reader refuses
// texts over 1000 QChars, more than 64 figures, more than 600 schedule rows and more than
// kMaxPlans plans.
constexpr qint64 kLargestFileBytes = 4 * 1024 * 1024;
constexpr qsizetype kLargestText = 1000;
constexpr qsizetype kMostFigures = 64;
constexpr qsizetype kMostScheduleRows = 600;
// Only a document whose version field equals this is read; writePlanFile writes the same value.
constexpr int kFormatVersion = 1;

// Reads plans from a parsed document; the first check that fails names what was wrong, so that
// the hint can say it, and every later read gives nothing.
class PlanReader {
 public:
  std::vector<PlanRecord> plans(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The comma expression records the reason and returns an empty list in one statement.
    if (error.error != QJsonParseError::NoError)
      return refuse(QStringLiteral("不是有效的JSON")), std::vector<PlanRecord>();
    if (!document.isObject() || document.object().value(u"version").toInt() != kFormatVersion)
      return refuse(QStringLiteral("不是本程序的方案文件")), std::vector<PlanRecord>();
    std::vector<PlanRecord> read;
    for (const QJsonValue& plan : arrayOf(document.object().value(u"plans"),
                                          static_cast<qsizetype>(kMaxPlans), QStringLiteral("方案列表")))
      read.push_back(planOf(plan));
    // The loop keeps reading after a refusal, but any recorded problem discards the whole list, so
    // a file is taken all or nothing.
    return problem.isEmpty() ? read : std::vector<PlanRecord>();
  }

  QString problem;

 private:
  void refuse(const QString& why) {
    // Later refusals leave the first reason in place, so the hint names the earliest failure met.
    if (problem.isEmpty()) problem = why;
  }

  std::string textOf(const QJsonValue& value) {
    // A non-string or over-long text is refused but its string is still returned; the refusal
    // alone makes plans() drop the result.
    if (!value.isString() || value.toString().size() > kLargestText) refuse(QStringLiteral("文本项无效"));
    return value.toString().toStdString();
  }

  QJsonArray arrayOf(const QJsonValue& value, qsizetype most, const QString& what) {
    // An array that is too long is refused as a whole and comes back empty, so none of its
    // elements is looked at.
    if (!value.isArray() || value.toArray().size() > most) {
      refuse(what + QStringLiteral("无效"));
      return {};
    }
    return value.toArray();
  }

  PlanRecord planOf(const QJsonValue& value) {
    PlanRecord plan;
    const QJsonObject object = value.toObject();
    for (const QJsonValue& pair :
         arrayOf(object.value(u"figures"), kMostFigures, QStringLiteral("方案数据"))) {
      const QJsonArray nameAndValue = arrayOf(pair, 2, QStringLiteral("方案数据"));
      // arrayOf already refuses pairs longer than two; this check catches shorter ones and
      // non-arrays, which come back empty.
      if (nameAndValue.size() == 2) {
        plan.figures.emplace_back(textOf(nameAndValue[0]), textOf(nameAndValue[1]));
      } else {
        refuse(QStringLiteral("方案数据无效"));
      }
    }
    // A plan without figures is refused, so an empty figures array fails the whole file.
    if (plan.figures.empty()) refuse(QStringLiteral("方案没有数据"));
    const QJsonValue schedule = object.value(u"schedule");
    // The schedule key may be absent, as writePlanFile leaves it out for plans without one; a
    // present value that is not an array is refused.
    if (schedule.isUndefined()) return plan;
    for (const QJsonValue& row : arrayOf(schedule, kMostScheduleRows, QStringLiteral("还款计划"))) {
      const QJsonArray cells = arrayOf(row, 5, QStringLiteral("还款计划"));
      if (cells.size() != 5) {
        refuse(QStringLiteral("还款计划无效"));
        continue;
      }
      std::array<std::string, 5> texts;
      for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = textOf(cells[static_cast<qsizetype>(i)]);
      plan.schedule.push_back(std::move(texts));
    }
    return plan;
  }
};

// The first free name beside the file: plans.json.bad, then plans.json.2.bad and on.
QString asideName(const QString& path) {
  QString aside = path + QStringLiteral(".bad");
  // Tries plans.json.bad, then .2.bad up to .999.bad; when all of them exist, the loop stops at n
  // = 1000 and returns .999.bad.
  for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n) aside = path + QStringLiteral(".%1.bad").arg(n);
  return aside;
}

std::string movedAside(const QString& path, const QString& why) {
  const QString aside = asideName(path);
  // When the rename fails, the bad file stays in place and the message asks the user to deal with
  // it, because the next save would replace it.
  if (QFile::rename(path, aside)) {
    return QStringLiteral("方案文件无法读取（%1），已移至 %2，方案对比从空开始")
        .arg(why, aside)
        .toStdString();
  }
  return QStringLiteral("方案文件无法读取（%1），也无法移开，方案对比从空开始，保存前请处理 %2")
      .arg(why, path)
      .toStdString();
}

}  // namespace

std::string PlanRecord::figure(const std::string& name) const {
  // Linear search in stored order; when names repeat, the first match wins.
  for (const auto& [figureName, value] : figures) {
    if (figureName == name) return value;
  }
  return {};
}

std::string planFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("quorrin/plans.json"))
      .toStdString();
}

PlanFileRead readPlanFile() {
  const QString path = QString::fromStdString(planFilePath());
  const QFileInfo info(path);
  // No file and no dangling link means a first run: no plans and no problem. A dangling link falls
  // through to the regular-file check and is reported.
  if (!info.exists() && !info.isSymLink()) return {};
  // Only a regular file is opened: a FIFO would block the window, a device never end.
  if (!info.isFile()) {
    return {{}, QStringLiteral("%1 不是普通文件，未读取，方案对比从空开始").arg(path).toStdString()};
  }
  // An over-size file is moved aside without being opened.
  if (info.size() > kLargestFileBytes) return {{}, movedAside(path, QStringLiteral("文件超过4 MB"))};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {{},
            QStringLiteral("方案文件 %1 无法打开（%2），方案对比从空开始")
                .arg(path, file.errorString())
                .toStdString()};
  }
  // Reads at most one byte past the limit, so a file that grew after the size check still cannot
  // make the read unbounded.
  const QByteArray bytes = file.read(kLargestFileBytes + 1);
  file.close();
  PlanReader reader;
  std::vector<PlanRecord> plans = reader.plans(bytes);
  if (!reader.problem.isEmpty()) return {{}, movedAside(path, reader.problem)};
  return {std::move(plans), {}};
}

std::string writePlanFile(const std::vector<PlanRecord>& plans) {
  QJsonArray planArray;
  for (const PlanRecord& plan : plans) {
    QJsonArray figures;
    for (const auto& [name, value] : plan.figures)
      figures.append(QJsonArray{QString::fromStdString(name), QString::fromStdString(value)});
    QJsonObject object{{QStringLiteral("figures"), figures}};
    // schedule is written only when the plan has rows, which is the same absence the reader
    // accepts.
    if (!plan.schedule.empty()) {
      QJsonArray schedule;
      for (const auto& row : plan.schedule) {
        QJsonArray cells;
        for (const std::string& cell : row) cells.append(QString::fromStdString(cell));
        schedule.append(cells);
      }
      object.insert(QStringLiteral("schedule"), schedule);
    }
    planArray.append(object);
  }
  const QJsonObject document{{QStringLiteral("version"), kFormatVersion},
                             {QStringLiteral("plans"), planArray}};
  const QString path = QString::fromStdString(planFilePath());
  // mkpath also succeeds when the folder already exists, so only a failure to create it stops the
  // save.
  if (!QDir().mkpath(QFileInfo(path).path())) {
    return QStringLiteral("无法建立文件夹 %1，方案未保存").arg(QFileInfo(path).path()).toStdString();
  }
  // QSaveFile writes to a temporary file and replaces plans.json only on commit, so a failed write
  // leaves the old file whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(document).toJson()) < 0 ||
      !file.commit()) {
    return QStringLiteral("方案未能保存到 %1（%2）").arg(path, file.errorString()).toStdString();
  }
  return {};
}

}  // namespace quorrin
