#pragma once
// The link to the maker's online-service database for the work that runs on the window's thread:
// the message count and marks, the remote-support consent and the form surveys. Made by the
// window that needs it, reachable through Atual() while it lives, freed by that window. A
// connection that fails at creation sets bProblemas and every operation then fails at once;
// each call is bounded by the connection's time-outs.
#include "online/ServicoFabricante.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TDMPrincipal;

class TFrmConexaoMYSQL : public QObject {
    Q_OBJECT
public:
    // servico: the maker's service to use (the MariaDB one when none is given).
    explicit TFrmConexaoMYSQL(TDMPrincipal& principal, std::unique_ptr<IServicoFabricante> servico = nullptr,
                              QObject* parent = nullptr);
    ~TFrmConexaoMYSQL() override;

    // The link of the moment, or null.
    static TFrmConexaoMYSQL* Atual();
    // The maker's quality-control database (the web surveys): Online/MysqlBancoQualidade, or the
    // online-service database's name with "_CTRLQUALIDADE" for "_CHATONLINE"; the rest as the
    // online-service connection.
    static TConexaoOnline ConexaoQualidade(const TDMPrincipal& principal);

    // CodCli.txt beside the program: the customer code with the maker, -1 when none is stored.
    static int LeCodCli();
    static void GravaCodCli(const QString& sCodigo);
    // A new code kept: CodCli.txt, the main window's "CC: " panel at once, and CodCliGuardado.
    static void GuardaCodCli(const QString& sCodigo);
    // The main window's hold of the code, told of a new one.
    inline static std::function<void(int iCodCliAdm)> CodCliGuardado;
    // The installation's customer code with the maker, for the work that names it to the maker
    // (DevolveCodZAVOR): the stored one; without one the code box asks (pede, the box itself
    // unless a test answers). An empty answer gives an empty text; anything but a whole number
    // "Informe apenas números." and an empty text; a number is kept in CodCli.txt, shown on the
    // main window's "CC: " panel and returned.
    static QString DevolveCodZAVOR(TDMPrincipal& principal, const std::function<bool(QString& sCodigo)>& pede = {});
    // The code box ("Informe seu Código ZAVOR"): false when it was cancelled.
    static bool PedeCodZavor(QString& sCodigo);

    QString sCodCliADM; // the customer code as decimal text; empty while none is known
    QString sLogin;     // the company's login with the maker (Online/Login)
    bool bProblemas = false;
    int iQtdMsg = 0;
    TConsentimentoOnline consentimento;

    // Unread messages for this installation: fills the main window's buffer (MensagensZavor) and
    // iQtdMsg; true when at least one is unread.
    bool TemMsg(const QString& sLoginOnline);
    // The maker's row of a personal message marked read; failures are ignored.
    void MarcaComoLida(int iCodMsg);
    // The maker's row of a personal message deleted: true only when a row of this installation went.
    bool ApagaMSG(int iCodMsg);
    // Reads the consent of the customer's row into consentimento; false when there is none or
    // the read failed.
    bool LeAcessoRemoto(const QString& sLoginOnline);
    // Records a grant or a revocation; true only when the customer's row took it.
    bool AcessoRemoto(bool bAutoriza, const QString& sNome, const QString& sCPF);
    // Asks the user for the customer code; the code as decimal text, empty when none was given.
    QString ObtemCodZavor();
    // The survey copied into the local tables.
    bool CarregaEnquete(int iCodEqt);
    // The local answers of the survey sent: true when at least one was sent and all were.
    bool MandaRespEnquete(int iCodEqt);

    // The input of the code (the code prompt's box unless a test takes it over): false on cancel.
    std::function<bool(QString& sCodigo)> PedeCodigo;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<IServicoFabricante> m_servico;
};
