#pragma once
// The settings row of the SigCorp family (TAB_CFG_NFSE_SIGCORP, key 1), edited as a copy: a new
// one takes the company's state, city and municipality, zero rates and the test environment. The
// site password is kept encrypted (one an earlier version stored in clear is still read); the
// CPF keeps its digits only; the RPS counter is never written here, so a save never lowers what
// another station has taken. Every save is committed.
#include <QString>
#include <QVariant>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

class TCfgNFSeSigCorp {
public:
    explicit TCfgNFSeSigCorp(TDMPrincipal& principal, IMensagens* mensagens = nullptr);

    void Abre();
    bool Inserindo() const { return m_bNovo; }
    bool Modificado() const { return m_bModificado; }
    QVariant Campo(const QString& c) const { return m_linha.value(c); }
    QString Texto(const QString& c) const { return m_linha.value(c).toString(); }
    void Define(const QString& c, const QVariant& v);
    // Written and committed; false after its notice when the database refused it.
    bool Posta();
    // Londrina (4113700) asks the CPF and no CRC; Bauru the CRC.
    bool Londrina() const { return m_sMunEmpresa == QLatin1String("4113700"); }

private:
    TDMPrincipal& m_p;
    IMensagens& m_msg;
    QVariantMap m_linha;
    QString m_sMunEmpresa;
    bool m_bNovo = false;
    bool m_bModificado = false;
};
