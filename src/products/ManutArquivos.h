#pragma once
// The shipped-file jobs of the data-repair window. The program carries its city and provider
// files of the NFS-e and its report layouts inside itself and reads them from there; a folder
// beside it holds only an installation's own copies, which win over the shipped ones. So the
// refresh of such a folder takes out the old copies by their masks (other files and subfolders
// stay), and the shipped, current ones serve from then on.
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TManutArquivos {
public:
    using Progresso = std::function<void(int feitos, int total)>;
    explicit TManutArquivos(TDMPrincipal& principal) : m_p(principal) {}

    // The files removed; throws std::runtime_error naming a file that could not be removed.
    int AtuNFSEINI(const Progresso& progresso = {});   // NFSE: "*.ini"
    int AtualizaRave(const Progresso& progresso = {}); // RAVE: "*.rav", then "*.~ra"

    // The files of the installation's folder sPasta matching the masks, removed; a missing folder
    // removes nothing.
    static int ApagaPorMascara(const QString& sPasta, const QStringList& mascaras);

private:
    TDMPrincipal& m_p;
};
