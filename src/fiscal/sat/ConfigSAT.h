#pragma once
// The SAT settings ("CONFIGURAÇÕES SAT", TFrmConfigSAT) without the window: the one row of
// TAB_CFG_SAT (key 1) with a new row's defaults, the save's checks in their order (each told,
// the row kept as typed), the signature pasted in TFrmInformaAssinatura, the communication test,
// the signature association and this PC's Bematech set-up for SAT extracts.
//
// The activation code is kept encrypted with the installation's key (Instalacao::Cifra) and is
// never logged; the software house's CNPJ is the installation setting SAT/CNPJSoftwareHouse.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

struct TCfgSAT {
    bool bNovo = true; // no row yet: the defaults below, saved with key 1
    QString sCodAtiv;  // in clear while in memory
    QString sCaminhoDLL;
    QString sRegTri;
    QString sRegISSQN = QStringLiteral("0");
    QString sIndRatISSQN = QStringLiteral("N");
    QString sAssSWH;
    QString sCnpjSWH;
    QString sNumCaixa = QStringLiteral("001");
    QString sVersao = QStringLiteral("0.06");
    QString sModImp = QStringLiteral("TINTA"); // "TINTA", "BEMATECH", "DARUMA", "BOB80"
    QString sCfopProd, sCfopSv;
    QString sCaminhoBobina;
    QString sEmailCopia;
};

class TConfigSAT {
public:
    explicit TConfigSAT(TDMPrincipal& principal) : m_p(principal) {}

    // The screen code of the window, asked by every opener.
    static constexpr int kTela = 563;
    static bool PodeAbrir(TDMPrincipal& principal);
    // The software house's CNPJ of this installation (14 digits, empty when not set).
    static QString CnpjSoftwareHouse();
    // The row, or a new one's defaults when there is none.
    static TCfgSAT Le(TDMPrincipal& principal);
    static bool Existe(TDMPrincipal& principal);

    // The SAT CF-e ended in São Paulo on 1 January 2026 (Portaria SRE 79/2024): a CF-e dated from
    // then on has no legal value. The refusal of a new CF-e on the day dia, which leads the clerk
    // to the NFC-e; empty before that day. Every road that makes or sends a new CF-e asks it of
    // the fiscal clock's today (RecusaNovoCFe); the CF-e issued before keep their control list,
    // extracts, e-mail and consults.
    static QString RecusaNovoCFeEm(const QDate& dia);
    static QString RecusaNovoCFe(TDMPrincipal& principal);

    // The checks, then the row written (CM_COD_CFG_SAT 1). sNomeBematech is the set-up chosen in
    // the drop-down (needed for "BEMATECH"). The default e-mail account's window, when the user
    // asks for it, is opened through abreContaPadrao. False after a refusal, nothing written.
    bool Salva(TCfgSAT& cfg, const QString& sNomeBematech, const std::function<void()>& abreContaPadrao = {});

    // The dialog's "OK": line breaks taken out; the cleaned text when it holds 344 characters,
    // else a null text after "A assinatura deve possuir 344 caracteres.".
    QString AssinaturaColada(const QString& sTexto);
    static bool EmailValido(const QString& sEmail);

    // "Testar comunicação com o  SAT": the path and code as edited, saved or not.
    bool TestaComunicacao(const TCfgSAT& cfg);
    // "Associar SAT": the software house's CNPJ then the company's, with the stored signature.
    bool Associa(const TCfgSAT& cfg);

    // This PC's set-up for SAT extracts: the binding row, the names and the one bound.
    struct TBematech {
        int iCodCtrImpMP = 0;
        QStringList nomes;
        QString sAtual;
    };
    TBematech Bematech();
    // On closing: the set-up named in the drop-down bound to this PC.
    void GravaBematech(const QString& sNome, int iCodCtrImpMP);

private:
    bool recusa(const QString& sTexto);
    TDMPrincipal& m_p;
};
