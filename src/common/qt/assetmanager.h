#pragma once

// The user's asset files: colour sets, papers, stencils and brushes in the folders
// "colors", "papers", "stencils" and "brushes" of the per-user data folder, filled from
// asset packs and single images.
//
// An asset pack is a ZIP archive whose entry paths begin with the folder of their kind,
// for example colors/Warm.png or stencils/Shapes/Star.png; each entry is written to the
// same path under the data folder, under a new numbered name when the name is taken
// (Rose.png next to an existing Rose.png becomes Rose 2.png). Existing files are never
// replaced. Listeners hear of the kinds that changed through AssetFilesUpdated, once per
// import, or once per batch between BeginUpdate and EndUpdate.
//
// Packs are outside input: entries whose path could leave the asset folders are skipped,
// and the entry count, entry size and path length are capped.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QuaZip;

class AssetManager : public QObject
{
    Q_OBJECT
public:
    // The bits of the change mask.
    enum Kind { PAPERS = 1, BRUSHES = 2, COLORS = 4, STENCILS = 8 };

    // Limits on asset packs.
    static constexpr int maxEntryCount = 10000;
    static constexpr qint64 maxEntryBytes = 64 * 1024 * 1024;
    static constexpr int maxEntryNameLength = 512;
    static constexpr int maxEntryPartLength = 255;

    static AssetManager& Instance();

    explicit AssetManager(QObject* parent = nullptr);
    ~AssetManager() override;

    // Between these, imports only collect the kinds they change; EndUpdate announces them
    // once. Batches do not nest.
    void BeginUpdate();
    void EndUpdate();

    // Imports the pack's papers (papers/<set>/<file>), colour sets and stencils. True
    // when at least one file was imported. An entry of a known kind that cannot be read
    // whole and intact, or whose file cannot be written, ends the import with false and
    // no announcement; the files written before it stay.
    bool ImportPackage(const QString& zipPath);
    // True when the image changed at least one kind (no kind is stored from single images).
    bool ImportImageFile(const QString& path);
    // The kinds changed by one image given as bytes: reads its asset information and
    // stores nothing, so always 0.
    int ImportImageData(const QByteArray& data, const QString& fileName, const QString& folder);

    // The parts of an entry name, split on '/' and '\' without empty parts; empty when the
    // name is too long or a part could leave its folder or is no plain file name ("." or
    // "..", only dots and blanks, a ':' as in drive letters, control characters, too long).
    static QStringList SafeEntryParts(const QString& entryName);

signals:
    void AssetFilesUpdated(int type);

private:
    // Writes the archive's current entry to the data folder under its path, with a free
    // name made from the proposed name (the entry's file name when empty, which the caller
    // then sees).
    bool WriteAssetFile(QuaZip& archive, const QString& dataFolder, const QStringList& entryParts,
                        const QString& numberPattern, const QString& namePattern, QString& proposedName);
    // Adds the mask to the batch, or announces it; true when it is not 0.
    bool Announce(int mask);

    bool batchRunning = false;
    int pendingMask = 0;
};
