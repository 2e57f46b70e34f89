#include "fiscal/nfe/emissao/FrmDMCCe.h"

#include "core/Utf8.h"
#include "dfe/core/ZvDFeException.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QFileInfo>
#include <QPagedPaintDevice>

namespace {

// The report's value items and the event element each shows (the first of that name: the
// emitter's CNPJ and the registration's protocol come before any other).
const struct {
    const char* item;
    const char* elemento;
} kItensFrmDMCCe[] = {
    {"lblorgao", "cOrgao"},     {"lblcodevento", "tpEvento"}, {"lblsequencial", "nSeqEvento"},
    {"lblcnpjemit", "CNPJ"},    {"lblchave", "chNFe"},        {"lblprotocolo", "nProt"},
    {"Memocorrecao", "xCorrecao"}, {"Memocond", "xCondUso"},
};

} // namespace

TFrmDMCCe::TFrmDMCCe(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMCCe::~TFrmDMCCe() = default;

QString TFrmDMCCe::elemento(const QString& sXml, const QString& sNome)
{
    const qsizetype de = sXml.indexOf(QLatin1Char('<') + sNome + QLatin1Char('>'));
    if (de < 0)
        return {};
    const QString resto = sXml.mid(de);
    const qsizetype ini = resto.indexOf(QLatin1Char('>')) + 1;
    const qsizetype fim = resto.indexOf(QStringLiteral("</"), ini);
    QString t = fim < 0 ? resto.mid(ini) : resto.mid(ini, fim - ini);
    // The text as a reader sees it: the letter's "&" or "<" come escaped in the XML.
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

QVariantMap TFrmDMCCe::valores()
{
    m_principal.AbreAut();
    const TRegistro& aut = m_principal.QryAut;
    QVariantMap v;
    v.insert(s("lblrazao"), aut.Texto(s("CM_RAZ_SOC")));
    v.insert(s("lbltelefone"), aut.Texto(s("CM_TEL_NFE")));
    v.insert(s("lblemail"), aut.Texto(s("CM_MAIL")));
    for (const auto& i : kItensFrmDMCCe)
        v.insert(QString::fromLatin1(i.item), elemento(sXML, QString::fromLatin1(i.elemento)));
    v.insert(s("lblambiente"), elemento(sXML, s("tpAmb")).trimmed() == s("2") ? s("HOMOLOGAÇÃO") : s("PRODUÇÃO"));
    QString sDest = elemento(sXML, s("CNPJDest"));
    if (sDest.trimmed().isEmpty())
        sDest = elemento(sXML, s("CPFDest"));
    v.insert(s("lblcnpj"), sDest);
    v.insert(s("lbldatahora"), elemento(sXML, s("dhEvento")).left(10));
    return v;
}

bool TFrmDMCCe::emite(const std::function<bool(TRelatorio&)>& saida)
{
    m_sErro.clear();
    const QVariantMap v = valores();
    return TRelatorio::Emite(
        m_principal, s("CCe"),
        [&v](TRelatorio& r) {
            // The letter is one page of texts: a single row carries its bands.
            r.DefineDados(TDadosRelatorio::DasLinhas({QVariantMap()}));
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                r.DefineParametro(it.key(), it.value());
            return true;
        },
        saida, m_sErro);
}

void TFrmDMCCe::Imprimir()
{
    if (!emite([](TRelatorio& r) { return r.Visualiza(); }) && !m_sErro.isEmpty())
        throw EZvNFeException(m_sErro);
}

bool TFrmDMCCe::GerarPDF(const QString& sCaminho)
{
    // Exactly the path asked for: the letter's window has already asked about an old file.
    QString sErroPDF;
    const bool bOk = emite([&](TRelatorio& r) {
        return TRelatorio::GravaPDF(sCaminho, r.Layout()->descricao, [&r](QPagedPaintDevice& d) { return r.Desenha(d); },
                                    sErroPDF);
    });
    if (m_sErro.isEmpty())
        m_sErro = sErroPDF;
    return bOk && QFileInfo::exists(sCaminho);
}
