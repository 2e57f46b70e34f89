#pragma once
// The backups of the main database: their kinds and names, the run that makes one (the engine's
// backup service, never a copy of the live file, with its information file, into a container,
// moved to its destination, or copied there under a temporary name from another disk), the
// rotating slots and restore points, the safety copies, the periodic jobs and their history, the
// comparison before a restore and the restore itself (into a new file, opened and counted, then
// swapped for the live one).
// No window here: the windows of this folder and the main window's closing call it.
#include "core/FimDoPrograma.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;
class TDMPrincipal;
class QRegularExpression;
struct TContaFtp;

namespace Manutencao {
// What ends the program after a backup or a restore that says so: the program's one ending.
inline std::function<void()>& FimDoPrograma = Programa::FimDoPrograma;
using Programa::PedeFimDoPrograma;
} // namespace Manutencao

// The information file of a backup, read back (InfoBck.ini, InfoAtual.ini).
struct TInfoBackup {
    QString sData, sHora, sVersao, sLogin, sRazao, sCnpj, sFirebird;
    QList<QPair<QString, qint64>> tabelas; // in the file's order
    bool bTemDados = false;                // the file has its [DADOS] section
    static TInfoBackup Le(const QString& sArquivo);
};

// The live database's rows in the tables the comparison lists, counted on a worker with
// connections of its own. Started as soon as a backup is chosen to be restored, the counts run
// while its container unpacks, and the comparison waits only for what is left of them.
class TContagemAtual {
public:
    // The names are read here, on the caller's connection; the counts start at once.
    explicit TContagemAtual(TDMPrincipal& principal);
    ~TContagemAtual(); // waits for the counts: their connections never outlive the object
    TContagemAtual(const TContagemAtual&) = delete;
    TContagemAtual& operator=(const TContagemAtual&) = delete;
    const QStringList& Nomes() const { return m_nomes; }
    bool Pronta() const;
    // Waits for the counts, then gives each name's rows (-1 where it could not be counted).
    const QList<qint64>& Linhas();
    QString Erro(); // the first reason a count failed, after Linhas
    // Its finished() tells that the counts are in (emitted on the worker's side).
    QThread* Trabalho() const { return m_trabalho.get(); }

private:
    QStringList m_nomes;
    QList<qint64> m_linhas;
    QString m_erro;
    std::unique_ptr<QThread> m_trabalho;
};

class TBackup {
public:
    explicit TBackup(TDMPrincipal& principal);

    static inline const QString kManual = QStringLiteral("MANUAL");
    static inline const QString kAuto = QStringLiteral("AUTO");
    static inline const QString kAtualizacao = QStringLiteral("ATUALIZACAO");
    static inline const QString kBeforeRest = QStringLiteral("BEFOREREST");
    static inline const QString kPeriodico = QStringLiteral("PERIODICO");
    static inline const QString kCopiaCdb = QStringLiteral("COPIACDB");

    // ---- names ------------------------------------------------------------------------------
    // The container a kind makes: the caller's path (MANUAL; AUTO, ATUALIZACAO, BEFOREREST when
    // it is blank take their own), PERIODICO the folder given + NomePeriodico. The file's name is
    // upper-cased and ".FBK" becomes ".ZQV".
    QString DestinoDoTipo(const QString& sTipo, const QString& sDestino, const QDate& hoje = QDate::currentDate());
    // The next of the four automatic slots, BACKUPS/BACKUPn/BACKUPn.ZQV; Bck.LIC names the next.
    QString DevolveDestinoBckAuto();
    // The next of the ten restore points RESTPOINTS/RESTPOINT[n].ZQV; with all ten taken the
    // oldest goes and the others move down one, so the newest ten are always kept.
    QString DevolveNomeRest();
    // YYYYMMDD.ZQV, and YYYYMMDD_CDB.ZQV for the periodic copy: names that sort by date and never
    // meet another day's.
    static QString NomePeriodico(const QDate& dia);
    static QString NomeCopiaCDB(const QDate& dia);
    // Keeps the newest `manter` files of `pasta` whose names match (they sort by date).
    static void MantemRecentes(const QString& pasta, const QRegularExpression& nomes, int manter);
    // How many files of its own each periodic job keeps (installation setting Backup/Manter, 10).
    static int QtdManter();

    // ---- periodic jobs ----------------------------------------------------------------------
    bool DeveFazerPeriodico(const QDateTime& agora = QDateTime::currentDateTime());
    bool DeveFazerCopiaCDB(const QDateTime& agora = QDateTime::currentDateTime());
    void RegistraBckPer();
    void RegistraCopiadeCDBPer();
    // The periodic settings' FTP account (the password decrypted only here), or the maker's when
    // CM_FTP_ZAVOR says so.
    TContaFtp ContaFtpPeriodica();
    // The maker's backup account: installation settings Backup/FtpZavorHost, .../FtpZavorUsuario,
    // .../FtpZavorPasta, .../FtpZavorPorta and the secret Backup/FtpZavorSenha. Nothing built in.
    static TContaFtp ContaFtpZavor();

    // ---- one backup ---------------------------------------------------------------------------
    struct TRun {
        QString sDestino; // the container to make (DestinoDoTipo's)
        QString sTipo = kManual;
        bool bPeriodico = false;
    };
    struct TResultado {
        bool bOk = false;
        QString sErro;
        bool bEmail = false, bFtp = false;
        qint64 iBytes = 0;
    };
    // Step texts ("Preparando", "Criando Backup", "Compactando", "Copiando p/ Destino",
    // "Concluído") and the progress so far, 0 .. `maximo`.
    using Etapa = std::function<void(const QString& sRotulo, int pos, int maximo)>;
    // The run: the information file, the service's backup, the container in BCKTEMP, for a
    // periodic run the e-mail and FTP questions, the container moved to its destination (on
    // another file system copied under a temporary name there, renamed once whole), the history. A failure is recorded as one and
    // leaves a periodic job due; an older file of the destination's name stays until replaced.
    TResultado CriaBackup(const TRun& run, const Etapa& etapa = {});
    // Writes the information file of the live database; with bSoMostradas (the comparison
    // window's InfoAtual.ini) only the tables the comparison lists are counted and written.
    void DadosDoBackup(const QString& sCaminho, bool bSoMostradas = false);
    // The same file with the listed tables' counts of `contagem` (waited for when not in yet).
    void DadosDoBackup(const QString& sCaminho, TContagemAtual& contagem);
    // A services backup of the live database into a one-file container sContainer.
    bool BackupEmContainer(const QString& sContainer, QString& erro);
    // The safety copy before a risky operation: CopiaSegur[n].zqv, the first free n, in the
    // database's folder. False (nothing left behind) when it could not be made.
    bool CopiaBD(QString* sCopia = nullptr);
    // The periodic copy: a services backup packed into CM_DEST_CDB as NomeCopiaCDB, sent by FTP
    // when so set; stamped only when it was made.
    bool FazCopiaCDBperiodico();
    // One history row; bOk false records the failure and its reason.
    void RegistraBackup(const QString& sLocal, const QString& sTipo, const QString& sEmail, const QString& sFTP,
                        bool bPeriodico, bool bEmail, bool bFTP, bool bOk = true, const QString& sErro = {});
    // TAB_PRG_BCK's row (seeded with 350 when missing): the progress maximum.
    int QtdLinhasProgresso();

    // ---- comparison and restore ---------------------------------------------------------------
    // Fills TAB_CMP_BCK and TAB_CONT_TAB_BCK from an information file: code 1 for "ATUAL",
    // 2 otherwise; only the tables the catalogue marks for showing get count rows. One unit.
    void CarregaDadosBackup(const QString& sArquivo, const QString& sTipo);
    // The attachments to the live database other than this program's own.
    int OutrasConexoes();
    // The restore: refused while another station is attached; a BEFOREREST backup of the live
    // database first; then the backup into a new file beside it, opened and counted against the
    // information file (sInfoBck, when given: a table missing is a refusal, different counts a
    // question), then swapped for the live file, which stays as ZAVOR.CDB.OLD. On any failure
    // the live database is untouched and the new file gone. The main connection is closed at the
    // end; the program ends after it.
    bool RestauraBck(const QString& sFbk, const QString& sInfoBck, QString& erro,
                     const std::function<void(const QString&)>& linha = {});
    // A database file received whole (the maker's repaired database): opened and counted like a
    // restore, refused while another station is attached, then swapped the same way. The live
    // database is first kept by a services backup in sCopia beside the program.
    bool SubstituiBanco(const QString& sArquivo, QString& erro, const QString& sCopia = QStringLiteral("BeforeRest.zqv"));
    // The Log.Txt line of a restore.
    static QString LinhaLogRestauracao(const QString& sUsuario, const QString& sArquivo, const QDateTime& quando);

    // ---- the live database ----------------------------------------------------------------------
    QString ArquivoBanco() const;  // its file
    QString ServidorBanco() const; // its server ("host[/port]"), empty when embedded
    // The row counts of every TAB_ table of a database (a name as the engine opens it).
    QList<QPair<QString, qint64>> ContaTabelas(const QString& sNome, QString& erro);

private:
    bool troca(const QString& sNovo, QString& erro);
    bool conferiContagens(const QString& sNome, const QString& sInfoBck, QString& erro);
    TDMPrincipal& m_p;
};
