/*
 * Turns the engine's shell-style pipeline text into programs with arguments, so that it runs
 * without a shell. tokenize splits on blanks and '|' while honouring single quotes, and refuses
 * characters only a shell would interpret. parse groups the tokens into stages, rewrites the $1
 * and $2 placeholders and accepts only engine program names. useModelDir then redirects each
 * absolute data path into a model folder.
 */
#include "Platform/Services/Translation/ApertiumMode.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform::ApertiumMode {

namespace {

bool isEngineProgram(const QString& name)
{
    // Matches the fixed tool names, or "apertium-" followed by lower-case, dash-separated parts:
    // "apertium-tagger" passes, while "apertium-" and "/usr/bin/lt-proc" do not.
    static const QRegularExpression allowed(
        QStringLiteral("^(lt-proc|lsx-proc|lrx-proc|cg-proc|hfst-proc|apertium-[a-z0-9]+(-[a-z0-9]+)*)$"));
    return allowed.match(name).hasMatch();
}

// Splits on blanks and '|' outside single quotes; a stage break is an empty token.
std::optional<QStringList> tokenize(const QString& text, QString* error)
{
    // Outside quotes these characters are refused; inside quotes they are kept literally.
    static const QString shellOnly = QStringLiteral("\"`;&<>()*?\\\n");
    QStringList tokens;
    QString current;
    bool quoted = false;
    bool hasToken = false;
    for (const QChar c : text) {
        if (quoted) {
            if (c == QLatin1Char('\'')) {
                quoted = false;
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A quote also marks a token as started, so quoted text joins its neighbours: a'b c'd
            // gives the single token "ab cd".
            quoted = hasToken = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('|')) {
            if (hasToken) {
                tokens << current;
            }
            current.clear();
            hasToken = false;
            if (c == QLatin1Char('|')) {
                // Each '|' adds an empty token as a stage break, so "a | b" gives "a", "", "b".
                tokens << QString();
            }
        } else if (shellOnly.contains(c)) {
            *error = QStringLiteral("the pipeline uses \"%1\", which needs a shell").arg(c);
            return std::nullopt;
        } else {
            current += c;
            hasToken = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("the pipeline has an unclosed quote");
        return std::nullopt;
    }
    if (hasToken) {
        tokens << current;
    }
    return tokens;
}

} // namespace

std::optional<QList<ApertiumStage>> parse(const QString& pipeline, QString* error)
{
    const auto tokens = tokenize(pipeline.trimmed(), error);
    if (!tokens) {
        return std::nullopt;
    }
    // Parsing starts with one empty stage: the first token becomes its program, and each break
    // opens a new one.
    QList<ApertiumStage> stages(1);
    for (const QString& token : *tokens) {
        if (token.isEmpty()) {
            stages.append(ApertiumStage{});
        } else if (stages.last().program.isEmpty()) {
            stages.last().program = token;
        } else if (token == QLatin1String("$1")) {
            stages.last().arguments << QStringLiteral("-n");
        } else if (token == QLatin1String("$2")) {
            continue;
        } else if (token.contains(QLatin1Char('$'))) {
            *error = QStringLiteral("the pipeline uses the variable \"%1\"").arg(token);
            return std::nullopt;
        } else {
            stages.last().arguments << token;
        }
    }
    // Every stage must name an engine program, so an empty stage left by a leading, trailing or
    // doubled '|' fails here.
    for (const ApertiumStage& stage : stages) {
        if (!isEngineProgram(stage.program)) {
            *error = stage.program.isEmpty()
                         ? QStringLiteral("the pipeline has an empty stage")
                         : QStringLiteral("\"%1\" is not one of the engine's programs").arg(stage.program);
            return std::nullopt;
        }
    }
    return stages;
}

std::optional<QList<ApertiumStage>> useModelDir(QList<ApertiumStage> stages, const QString& modelDir,
                                                QString* error)
{
    const QDir dir(modelDir);
    for (ApertiumStage& stage : stages) {
        for (QString& argument : stage.arguments) {
            // Only absolute paths count as data files; options and relative arguments are left
            // alone.
            if (!argument.startsWith(QLatin1Char('/'))) {
                continue;
            }
            // Only the file name is kept, so /x/y/data.bin becomes modelDir/data.bin.
            const QString local = dir.filePath(QFileInfo(argument).fileName());
            // Fails on the first missing file; stages is a copy, so the caller's list is
            // untouched.
            if (!QFileInfo(local).isFile()) {
                *error = QStringLiteral("the model lacks %1").arg(QFileInfo(argument).fileName());
                return std::nullopt;
            }
            argument = local;
        }
    }
    return stages;
}

} // namespace platform::ApertiumMode
