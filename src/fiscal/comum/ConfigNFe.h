#pragma once
// The fiscal-document settings as the other windows read them: the one row of TAB_NFE_CFG (key
// 1), which the configuration window TFrmConfigDanfe keeps. The certificate password and the CSC
// come back decrypted; they are secrets, never to be logged or shown.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

struct TConfigNFe {
    bool bExiste = false; // the row is there

    // the certificate
    QString sNumSerie;   // CM_NUM_SERIE: how the emission finds the certificate
    QString sThumbprint; // CM_THU_PRT
    QString sCertSel;    // CM_CERT_SEL: "name - Vencimento: DD/MM/YYYY"; blank = none chosen
    QString sCertificadora; // CM_CER_FIC
    QDate dtEmissao;     // CM_DAT_EMI
    QDate dtVencimento;  // CM_DAT_VEN
    QString sTipoCert;   // CM_TIP_CERT: "A1" or "A3"
    QString sSenhaCert;  // CM_SENHA_CERT, decrypted

    // NF-e
    QString sUF;         // CM_UF_EMI: the issuing state, the company's
    QString sVersao;     // CM_VER_NFE
    QString sAmbiente;   // CM_TIP_AMB: "1" production, "2" homologation
    bool bEmiteSVC = false;      // CM_EMI_SCAN
    bool bEmailZipado = true;    // CM_ENV_ZIP
    bool bZeraNCM = false;       // CM_ZERO_NCM
    bool bNaoInfoAuto = false;   // CM_NAO_INFO_AUTO
    int iRegTribISSQN = 0;       // CM_REG_TRI_ISSQN, 0 to 6
    int iFatorNumItem = 1;       // CM_MULTI_NUM_ITEM, above 0
    QString sCnpjContabilidade;  // CM_CNPJ_CONTABILIDADE, as typed
    QString sSerieNFe, sSerieDev, sSerieEnt;    // CM_SERIE_NFE, CM_SERIE_DEV, CM_SERIE_ENT
    QString sNatOpeNFe, sNatOpeDev, sNatOpeEnt; // CM_NAT_OPE_NFE, CM_NAT_OPE_DEV, CM_NAT_OPE_ENT
    // CM_TEM_RES: seconds the NF-e and NFC-e sends wait for the authority's reply once connected;
    // empty or not above 0: kTempoRespostaPadraoNFe.
    int iTempoResposta = 30;

    // NFC-e
    QString sVersaoNFCe;   // CM_VER_NFCE
    QString sAmbienteNFCe; // CM_TIP_AMB_NFCE
    QString sIdCSC;        // CM_ID_CSC
    QString sCSC;          // CM_CSC, decrypted
    QString sImpNFCe;      // CM_IMP_NFCE: "TINTA", "BOBTINTA", "BEMATECH", "DARUMA", "BOB80"; empty: none
    QString sCaminhoImpBobina; // CM_CMH_IMP_BOB
    bool bPerguntaEmailNFCe = true; // CM_PERG_EMAIL_NFCE
};

// The reply's wait without a setting: the Windows transport's own receive time-out.
inline constexpr int kTempoRespostaPadraoNFe = 30;

// The row as it stands; bExiste false (and the other fields at their defaults) when there is none.
TConfigNFe CarregaConfigNFe(const QSqlDatabase& db);
// One setting as CarregaConfigNFe gives it, read alone, for the steps that want only that one:
// the NF-e's and the NFC-e's environments (sAmbiente, sAmbienteNFCe), the NFC-e's printer
// (sImpNFCe) and whether the NFC-e asks for the customer's e-mail (bPerguntaEmailNFCe).
QString AmbienteConfigNFe(const QSqlDatabase& db);
QString AmbienteNFCeConfigNFe(const QSqlDatabase& db);
QString ImpressoraNFCeConfigNFe(const QSqlDatabase& db);
bool PerguntaEmailNFCeConfigNFe(const QSqlDatabase& db);

// Whether an NF-e can be prepared: the row is there and its certificate (CM_CERT_SEL), issuing
// state and NF-e version are not blank.
bool NFeConfigurada(const TConfigNFe& cfg);
bool NFeConfigurada(const QSqlDatabase& db);

// What callers tell, under "Informação", before they open the configuration window.
inline const QString kNFeNaoConfigurada = QString::fromUtf8("Necessário configurar a NFE antes de utilizar essa função.");

// The NFC-e of invoice receiving needs the CSC as well: the notice that says what is missing, or
// an empty text when the NFC-e can be prepared.
QString PendenciaNFCe(const TConfigNFe& cfg);

// The company's NF-e phone (CM_TEL_NFE) as the document's fone takes it: area code and number, a
// country's code before them abroad, 6 to 14 digits. The problem line the checks before an NF-e
// list when it does not hold, or an empty text.
QString ProblemaTelefoneNFe(const QString& sTelefone);
