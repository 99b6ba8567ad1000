#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// One program of a pair's pipeline.
struct ApertiumStage {
    QString program;
    QStringList arguments;
    bool operator==(const ApertiumStage&) const = default;
};

// A pair's pipeline as the installed engine describes it ("prog 'arg' | prog ..."), turned into
// programs and arguments so that it runs without a shell.
namespace ApertiumMode {

// Only the engine's own programs may appear; "$1" becomes the generator's no-marks option and "$2"
// (the tagger's optional switch) is dropped. Anything else a shell would interpret is refused.
std::optional<QList<ApertiumStage>> parse(const QString& pipeline, QString* error);

// Points every data-file argument (an absolute path) at the file of the same name in modelDir; fails
// naming the first file the model lacks.
std::optional<QList<ApertiumStage>> useModelDir(QList<ApertiumStage> stages, const QString& modelDir,
                                                QString* error);

} // namespace ApertiumMode
} // namespace platform
