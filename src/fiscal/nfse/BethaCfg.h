#pragma once
// The settings row of the Betha and Ginfes families (TAB_CFG_NFSE_BETHA, key 1, one row for both),
// edited as a copy: a missing row is made with the defaults (Ginfes: the three flags "2"), an
// existing one follows the company's municipality, and Posta checks before it writes:
// certificate, state, expiry (a certificate counts as valid through its last day), certificate
// kind, Simples option, series, RPS type, a lowered RPS counter. Every save is committed.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

class TCfgNFSeBetha {
public:
    TCfgNFSeBetha(TDMPrincipal& principal, bool bGinfes, IMensagens* mensagens = nullptr);

    // Reads the row or fills a new one.
    void Abre();
    bool Inserindo() const { return m_bNovo; }
    bool Modificado() const { return m_bModificado; }
    QVariant Campo(const QString& c) const { return m_linha.value(c); }
    QString Texto(const QString& c) const { return m_linha.value(c).toString(); }
    void Define(const QString& c, const QVariant& v);
    // The certificate chosen in the picker (the main module's fields).
    void DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento, const QString& sCertificadora);
    // The checks, then the row written and committed; false when a check refused (values kept).
    bool Posta();
    // The last day the certificate is valid is still valid: expired only from the next day on.
    static bool Vencido(const QDate& dVencimento, const QDate& hoje);

private:
    TDMPrincipal& m_p;
    bool m_bGinfes;
    IMensagens& m_msg;
    QVariantMap m_linha;
    bool m_bNovo = false;
    bool m_bModificado = false;
    int m_iNumRpsAnt = 0;
};
