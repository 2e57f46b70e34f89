#pragma once
// The maker's online-service database as this installation uses it. The program reads and writes
// a MariaDB/MySQL server whose address, database and login are installation settings (none is
// built in); tests give a server of their own on 127.0.0.1. Every call is bounded by the
// connection's time-outs, so a worker that calls it always ends.
#include "online/FonteVeiculos.h"

#include <QList>
#include <QString>

#include <memory>

// The release row of TAB_VER_SAO, as read.
struct TVersaoOnline {
    QString sVersao;  // CM_VER_SAO
    QString sOnline;  // CM_ONLINE: "S" = offered
    QString sNome;    // CM_NAME: the container's name on the FTP server
    QString sMD5;     // CM_MD5: the digest of the unpacked executable
    QString sUrlZqv;  // CM_URL_ZQV: the container by HTTP
    QString sDirUrl;  // CM_DIR_URL
    QString sHost;    // CM_HOST, CM_USER, CM_SEN_NHA, CM_DIR_FTP: the FTP account of the download
    QString sUsuario;
    QString sSenha;
    QString sDirFtp;
};

// A row of TAB_MSG_CLI_SIST, as read.
struct TMensagemOnline {
    int iCodigo = 0;   // CM_COD_MSG
    QString sLida;     // CM_MSG_LIDA: "N", "S" or "G"
    QString sData;     // CM_DAT_MSG
    QString sAssunto;  // CM_ASU_NTO
    QString sMkt;      // CM_MSG_MKT: "S" general, "E" survey invitation, else personal
    QString sUrl;      // CM_URL_MKT: a page, or the survey code for "E"
    QString sTexto;    // CM_MSG
};

// The remote-support consent of the customer's TAB_CLI_ADM row.
struct TConsentimentoOnline {
    QString sSituAR; // CM_SITU_AR: "AUTORIZADO" or "NAO AUTORIZADO"
    QString sNomeAut, sCPFAut, sDataAut;    // who granted it, when
    QString sNomeNAut, sCPFNAut, sDataNAut; // who revoked it, when
};

// One survey of TAB_CAD_EQT with its questions and answer options.
struct TEnqueteOnline {
    struct TPergunta {
        int iCodigo = 0;  // CM_COD_PERG
        QString sPergunta; // CM_PER_GNT
        QString sTipo;     // CM_TIPO: "CHK", "RAD" or "MEMO"
        QString sOutros;   // CM_OUTROS: "S" = with an "other" text
    };
    struct TOpcao {
        int iCodigo = 0;    // CM_COD_RESP_PERG
        int iCodPerg = 0;   // CM_COD_PERG
        QString sDescricao; // CM_DES_CRI
        QString sTipo;      // CM_TIPO
        QString sValor;     // CM_VALOR_RESP
        int iAltura = 0;    // CM_ALT_URA
    };
    int iCodigo = 0;   // CM_COD_EQT
    QString sData;     // CM_DAT_EQT
    QString sTitulo;   // CM_TIT_ULO
    QList<TPergunta> perguntas;
    QList<TOpcao> opcoes;
};

// One local answer sent to TAB_CAD_RESP_EQT.
struct TRespostaEnquete {
    int iCodPerg = 0;
    QString sResposta; // CM_RESP
    QString sOutros;   // CM_OUTROS
};

class IServicoFabricante {
public:
    virtual ~IServicoFabricante() = default;

    // False with Erro() when the server cannot be reached or refuses the login.
    virtual bool Conecta(const TConexaoOnline& conexao) = 0;
    virtual QString Erro() const = 0;

    // The first release row of that reference (CM_REF_REN); bAchou false when there is none.
    // False with Erro() when the read fails.
    virtual bool LeVersao(const QString& sRefer, TVersaoOnline& versao, bool& bAchou) = 0;
    // The version report into TAB_CLI_ADM (CM_VER_SAO and the server's NOW()) for the row of that
    // login and customer code: the rows changed, -1 when the statement failed.
    virtual qint64 MandaVersao(const QString& sLogin, const QString& sCodCliAdm, const QString& sVersao) = 0;

    // The messages for this installation (its customer code, "ALL", or its login in
    // CM_LOGIN_HOME), highest code first. False with Erro() when the read fails.
    virtual bool LeMensagens(const QString& sCodCliAdm, const QString& sLogin, QList<TMensagemOnline>& mensagens) = 0;
    // CM_MSG_LIDA "S", or the row deleted, for that code among this installation's own personal
    // messages (its code or its login): the rows changed, -1 when the statement failed.
    virtual qint64 MarcaComoLida(int iCodMsg, const QString& sCodCliAdm, const QString& sLogin) = 0;
    virtual qint64 ApagaMensagem(int iCodMsg, const QString& sCodCliAdm, const QString& sLogin) = 0;

    // The consent of the TAB_CLI_ADM row of that login (and code, when one is known); bAchou
    // false when there is none. False with Erro() when the read fails.
    virtual bool LeConsentimento(const QString& sLogin, const QString& sCodCliAdm, TConsentimentoOnline& c,
                                 bool& bAchou) = 0;
    // The grant (bAutoriza) or the revocation with that name, CPF and local date text, into the row
    // of that login and code: the rows matched, -1 when the statement failed.
    virtual qint64 GravaConsentimento(bool bAutoriza, const QString& sLogin, const QString& sCodCliAdm,
                                      const QString& sNome, const QString& sCPF, const QString& sData) = 0;

    // The survey with its questions and options; bAchou false when TAB_CAD_EQT has no such row
    // (the questions are still read). False with Erro() when a read fails.
    virtual bool LeEnquete(int iCodEqt, TEnqueteOnline& enquete, bool& bAchou) = 0;
    // Replaces this installation's answers to the survey with these, then counts one more answer
    // submission: -1 with Erro() at the first statement that failed, else the answers inserted.
    virtual qint64 MandaRespostas(int iCodEqt, const QString& sLogin, const QString& sCodCliAdm, const QString& sData,
                                  const QList<TRespostaEnquete>& respostas) = 0;
    // The web survey to offer this customer, from the quality-control database the connection
    // names: the first offered one (its code or "ALL") that it has not finished; -1 when none.
    // False with Erro() when a read fails.
    virtual bool EnquetePendente(const QString& sCodCliAdm, int& iCodEnquete) = 0;
    // The web survey answered by this customer, in the quality-control database the connection
    // names: its TAB_ENQUETE_CLI row "FINALIZADA" (made when there is none), so it is not offered
    // again. The rows written, -1 with Erro() when a statement failed.
    virtual qint64 EncerraEnquete(const QString& sCodCliAdm, int iCodEnquete) = 0;
};

// The program's service over the MariaDB client; esperas in seconds (connection, each read).
std::unique_ptr<IServicoFabricante> CriaServicoFabricanteMariaDB(unsigned int iEsperaConexao = 10,
                                                                 unsigned int iEsperaLeitura = 30);
