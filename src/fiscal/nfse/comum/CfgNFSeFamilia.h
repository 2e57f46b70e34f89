#pragma once
// A family's NFS-e settings row, one per table (key 1), edited as a copy: a missing one made with
// the defaults, an existing one following the company's municipality; Posta checks state, series,
// RPS type and a lowered counter, then writes and commits; a rate out of its legal range, an RPS
// type the city does not read or a series of zeros refused whatever window or caller set them; the
// passwords (the provider's CM_SENHA, the certificate's CM_SENHA_CERT) kept encrypted, a value
// stored in clear still read. The RPS counter written back only when the user changed it: the
// stations number meanwhile, and a counter read at the opening written back over theirs would give
// their numbers again (CfgNFSe::Grava, which every family's settings save goes through).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>

class IMensagens;
class TDMPrincipal;
class TErroBanco;

namespace CfgNFSe {
// The settings row written (key 1 in sChave) in the caller's unit of work, the columns named
// (inserted when there is none); the RPS counter CM_NUM_RPS_ATU among them only when it differs
// from iContadorLido, the one read at the opening of a row that already existed.
void Grava(QSqlDatabase db, const QString& sTabela, const QString& sChave, QStringList colunas, QVariantList valores, bool bNova,
           int iContadorLido);
// The columns the settings rows of the families signing with the shop's certificate on the
// ABRASF layout share (Betha and Ginfes, the engine's cities), in their tables' order.
QStringList ColunasCertificado();
} // namespace CfgNFSe

// A family's settings table, the columns its window edits and the defaults of a new row.
struct TCfgFamiliaNFSe {
    const char* sTabela;
    QStringList colunas;
    QVariantMap padroes;
    const char* sChave = "CM_COD_CFG_NFSE";
    // An existing row opens as changed (closing asks to save even when nothing changed); else
    // only when it took the company's new municipality.
    bool bAbreAlterada = true;
    // An existing row takes the company's new municipality (a new one always takes it).
    bool bSegueMunicipio = true;
    // The family serves one city (São Paulo): its row keeps the municipality of its defaults and
    // never takes the company's.
    bool bCidadePropria = false;
    // The RPS type codes the family's city reads; empty: the ABRASF ones (ControlesNFSe::TiposRps).
    QStringList tiposRps = {};
};

// A column a save requires and the notice when it is blank.
struct TExigidoCfgNFSe {
    const char* coluna;
    const char* aviso;
};

class TCfgNFSeFamilia {
public:
    TCfgNFSeFamilia(TDMPrincipal& principal, const TCfgFamiliaNFSe& familia, IMensagens* mensagens = nullptr);
    virtual ~TCfgNFSeFamilia() = default;

    void Abre();
    bool Inserindo() const { return m_bNovo; }
    bool Modificado() const { return m_bModificado; }
    QVariant Campo(const QString& c) const { return m_linha.value(c); }
    QString Texto(const QString& c) const { return m_linha.value(c).toString(); }
    void Define(const QString& c, const QVariant& v);
    // The checks, then the row written and committed; false when a check refused (values kept).
    bool Posta();
    // The row as stored, the passwords decrypted (empty map when there is none).
    static QVariantMap Le(TDMPrincipal& principal, const char* sTabela, const char* sChave = "CM_COD_CFG_NFSE");
    // The last day the certificate is valid is still valid: expired only from the next day on.
    static bool Vencido(const QDate& dVencimento, const QDate& hoje);
    // A secret as a settings row stores it: encrypted, a blank one as none.
    static QVariant SegredoGravado(const QString& sSegredo);
    // The logo of the notes printed from their XML (LOGONFSE.bmp in the installation folder, one
    // for every family that prints so): a Windows bitmap (".bmp" in any case) kept as it is, any
    // other picture converted to one. A file that is not a picture is refused with its notice and
    // nothing is written.
    bool GravaLogo(const QString& sArquivo);
    static QString CaminhoLogo();

protected:
    // The family's checks before a save, in order; false after the notice of the first that
    // fails. By default: the state, the series and the RPS type.
    virtual bool confere();
    // The value a column is stored with: the passwords encrypted, the others as they are.
    virtual QVariant valorGravado(const QString& c) const;
    // The columns a save writes: the family's.
    virtual QStringList colunasGravadas() const { return m_f.colunas; }
    // After the row is opened, and after it is saved.
    virtual void aberta() {}
    virtual void gravada() {}
    bool vazio(const char* c) const { return Texto(QString::fromLatin1(c)).trimmed().isEmpty(); }
    // The checks of the families that sign with the shop's certificate, in order: the
    // certificate, the state, its expiry (asked), then the columns of demais (by default its
    // kind, the Simples option, the series, the RPS type), last the certificate's password
    // (CM_SENHA_CERT), which must open the chosen A1 certificate in this computer's store
    // (CertificadoNFSe::SenhaNaoAbre, told with the files it does not open).
    bool confereComCertificado();
    bool confereComCertificado(std::initializer_list<TExigidoCfgNFSe> demais);
    // Why the row's values cannot be stored (the first refused), empty when they can: every rate
    // within 0 to 100 % and the ISS within its legal range (AliquotasNFSe::Recusa, judged on the
    // value as set, never rounded to the column's two decimals), the RPS type one of the family's,
    // the series not only zeros.
    QString recusaValores() const;
    // Whether the chosen certificate counts as expired: by default valid through its last day.
    virtual bool vencido() const;
    // How a blank required column is told: a notice.
    virtual void falta(const QString& sAviso);
    // How a save the database refused is told: its notice.
    virtual void recusou(const TErroBanco& e);

    TDMPrincipal& m_p;
    const TCfgFamiliaNFSe& m_f;
    IMensagens& m_msg;
    QVariantMap m_linha;
    bool m_bNovo = false;
    bool m_bModificado = false;
    int m_iNumRpsAnt = 0;
};
