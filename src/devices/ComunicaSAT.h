#pragma once
// The one door to the SAT fiscal device: the maker's library (TBibliotecaSAT) or, when the SAT
// path is a folder or holds "\\", the SAT manager Pulvane through request and return files in
// its folders SOLICITACOES and RETORNOS.
//
// A caller makes one object per exchange: sets sCaminhoDLL, calls ComunicacaoOK (which shows its
// own failure) and, when true, makes a new object for the real operation, reads the answer's
// fields and drops it. Each operation shows the wait box while it works and, on any answer but
// its success code, the return box with the code and the message; none writes the database.
//
// Answers are texts of "|"-separated fields (PegaPipe); a field that is not there reads "0".
// A sale or cancellation whose call ended without a reply (the library threw, the manager took
// the request and never answered) leaves bSemResposta set: the device may have done it, and the
// session's reply is asked (RecuperaVenda) before the same draft goes again.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TBibliotecaSAT;
class TDMPrincipal;

class TFrmComunicaSAT {
public:
    explicit TFrmComunicaSAT(TDMPrincipal& principal);
    ~TFrmComunicaSAT();
    TFrmComunicaSAT(const TFrmComunicaSAT&) = delete;
    TFrmComunicaSAT& operator=(const TFrmComunicaSAT&) = delete;

    QString sCaminhoDLL;
    QString sRetorno;       // the raw answer of the last call
    QString sXMLRetorno;    // the CF-e XML of a sale or cancellation answer
    QString sHoraEmissao;   // field 8
    QString sChaveConsulta; // field 9, "CFe" and the 44 digits
    QString sTotalCFe;      // field 10
    QString sQRCode;        // field 12 (the cancellation's)
    QStringList Memo1;      // the request file being written
    QStringList MemoRetorno;
    bool bSemResposta = false;

    // One second of the manager's waits; by default a sleep that keeps the windows painting.
    std::function<void()> EsperaSegundo;

    bool ComunicacaoOK();
    bool TesteComunicacao();
    bool EnviarDadosVenda(int iSessao, const QString& sCodAtiv, const QString& sXml);
    bool CancelarUltimaVenda(int iSessao, const QString& sCodAtiv, const QString& sChave, const QString& sXml);
    bool AssociarAssinatura(int iSessao, const QString& sCodAtiv, const QString& sCnpjs, const QString& sAssinatura);
    bool ExtrairLog(int iSessao, const QString& sCodAtiv, const QString& sArquivo);
    bool AtivarSAT(int iTipoCert, const QString& sCodAtiv, const QString& sCnpj, int iUF);
    bool ConsultarStatusOperacional(int iSessao, const QString& sCodAtiv);
    bool ConsultarNumeroSessao(int iSessao, const QString& sCodAtiv, int iSessaoConsultada);
    bool TesteFimAFim(int iSessao, const QString& sCodAtiv, const QString& sXml);

    // What became of the sale sent in session iSessaoVenda, asked without boxes: issued (the
    // answer's fields filled as a sale's), not issued (another one may go), or still unknown.
    enum class TDesfechoVenda { Emitida, NaoEmitida, Desconhecido };
    TDesfechoVenda RecuperaVenda(int iSessaoVenda, const QString& sCodAtiv);

    QString ComunicaPulvane(const QStringList& linhas, int iSessao);
    bool LerRetornoEnviaVenda(const QString& sResp, const QString& sXml);
    bool LerRetornoCancelar(const QString& sResp);

    static QString PegaPipe(const QString& sTexto, int n);
    // The manager road: a folder, or a path holding two backslashes.
    static bool EmRede(const QString& sCaminho);
    // A session number of the screens: 0 to 999 998.
    static int SessaoAleatoria();
    // The fixed session number of the activation.
    static constexpr int kSessaoAtivacao = 123456;

private:
    struct TOperacao;
    bool carrega(const TOperacao& op, bool bTeste);
    // The wait box, the library and its function: false (told) when the call cannot be made.
    bool preparaChamada(const TOperacao& op, bool bTeste);
    bool consulta(bool bTeste);
    bool confere(const TOperacao& op, const QStringList& extrasAntes, const QStringList& extras, bool bMostraSucesso);
    bool operacaoSimples(const TOperacao& op, const std::function<QString()>& chamada,
                         const std::function<QStringList()>& extras = {}, bool bMostraSucesso = false);
    bool preparaOutras(const TOperacao& op);
    void espera();

    TDMPrincipal& m_p;
    std::unique_ptr<TBibliotecaSAT> m_dll;
};
