#pragma once
// The backup containers (.ZQV). A backup container holds a backup's information file and its
// database backup; a one-file container holds any one file (the safety copies, the periodic
// copies, the files the maker's support sends back). Both are zip files (zip64 past 4 GiB, so a
// database of any size keeps its size); the older program's zlib layouts are still read, so its
// containers restore. An entry's name is a base name: a container naming a path ("../x") is
// refused, and nothing is written outside the chosen folder. A target is written under a
// temporary name and takes its name only once complete, so a damaged container leaves no half
// file behind and an older file of that name untouched.
#include <QString>

#include <memory>

namespace Containers {

// The entry names of a backup container.
inline const QString kInfoBck = QStringLiteral("InfoBck.ini");
inline const QString kBackupFbk = QStringLiteral("Backup.fbk");

// The container sContainer with two entries: the information file (as InfoBck.ini) and the
// backup (under its own base name). False with the reason in erro; an older container stays.
bool CriaBackupZQV(const QString& sBackup, const QString& sInfo, const QString& sContainer, QString& erro);
// The two entries into sPasta as InfoBck.ini and Backup.fbk (both layouts). sDescompact gets
// the path of Backup.fbk. False with the reason when the file is no backup container, an entry
// names a path, or the data is damaged or cut short.
bool AbreBackupZQV(const QString& sContainer, const QString& sPasta, QString& sDescompact, QString& erro);

// One file into a one-file container.
bool Compact(const QString& sOrigem, const QString& sContainer, QString& erro);
// The one file of a one-file container (both layouts) into sPasta under its stored base name;
// sDescompact gets its path. An existing file of that name is replaced only when bSubstitui.
bool Descompact(const QString& sContainer, const QString& sPasta, bool bSubstitui, QString& sDescompact, QString& erro);

// A container packed while its backup is still being written, in a thread of its own: with an
// information file, CriaBackupZQV's two entries (the information file first, once it is
// written), else Compact's one; the backup's entry read from the file the engine is writing
// (sParcial, which may not exist yet) as it grows, so that packing ends soon after the engine's
// backup does. The container takes its name only when whole; a run given up or failed leaves
// nothing under it.
class TContainerEmCurso {
public:
    TContainerEmCurso(const QString& sContainer, const QString& sInfo, const QString& sParcial, const QString& sNomeBackup);
    ~TContainerEmCurso(); // unfinished, it is given up
    TContainerEmCurso(const TContainerEmCurso&) = delete;
    TContainerEmCurso& operator=(const TContainerEmCurso&) = delete;

    // The information file is written (bOk), or it will not be and the container fails.
    void InfoPronta(bool bOk);
    // More of the backup was written.
    void Cresceu();
    // The backup is whole in sParcial: returns once it has been read to its end and let go (or
    // the packing failed), so the file may then take its name.
    void BackupCompleto();
    // The backup failed: the container is given up.
    void Desiste();
    // Waits for the packing to end; false with the reason.
    bool Conclui(QString& erro);

    struct Dados;

private:
    std::unique_ptr<Dados> m;
};

// A name a container may carry: a plain base name, no folder part, not "." nor "..".
bool NomeDeEntradaValido(const QString& nome);

} // namespace Containers
