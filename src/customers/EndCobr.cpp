/*
 * Edits one billing address of a customer on top of the generic register m_cad. Abre sets the
 * customer and puts the row into edit or insert, the lookup or the municipality choice fills
 * fields, and Salva posts through the hooks installed by the constructor. Those hooks read
 * m_iCodCli when they run, so Abre has to come before any insert or save.
 */
#include "customers/EndCobr.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
// Keeps the digits alone: "01310-100" becomes "01310100", and a text without digits becomes empty.
QString digitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}
} // namespace

// The key parameter starts at -1, so no address is selected until Abre gives a real one. The
// lambdas hold this and must not be used after the object is gone.
TEndCobr::TEndCobr(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_END_CLI_CBR"), s("CM_COD_END"),
                                    {s("CM_COD_CLI"), s("CM_TIP_END"), s("CM_LGR_DRO"), s("CM_NUM_END"), s("CM_CEP_CLI"),
                                     s("CM_BAI"), s("CM_CID"), s("CM_COD_MUN"), s("CM_UF"), s("CM_COD_PAIS"), s("CM_TEL1"),
                                     s("CM_TEL2"), s("CM_CTO")},
                                    {}, s("CM_COD_END = :COD"), {{s("COD"), -1}}})
{
    Pesquisa = [this](const QString& sCEP) { return m_p.PesquisaCEP(sCEP); };
    m_cad.AposInserir = [this](TCadastro& c) {
        c.DefineValor(s("CM_COD_PAIS"), s("01058"));
        c.DefineValor(s("CM_COD_CLI"), m_iCodCli);
    };
    // Runs before each save. The customer is set again on an insert, so the new row belongs to the
    // one given to Abre whatever the field held meanwhile.
    m_cad.AntesDeSalvar = [this](TCadastro& c) {
        if (c.Estado() == TEstadoCadastro::Inserindo)
            c.DefineValor(s("CM_COD_CLI"), m_iCodCli);
        for (const char* tel : {"CM_TEL1", "CM_TEL2"})
            c.DefineValor(s(tel), Texto::AjustaTel(c.Valor(s(tel)).toString()));
        // The CEP is typed through its mask and kept as its digits.
        c.DefineValor(s("CM_CEP_CLI"), digitos(c.Valor(s("CM_CEP_CLI")).toString()));
        return QString();
    };
}

const QStringList& TEndCobr::TiposLogradouro()
{
    static const QStringList l = QStringLiteral(
                                     "AC AL AV BC BLR CAL CM CV DV EF ENT EPL ES ESC ESP EST GL JD LD LG PA PC PP PQ PQM PRO PS PSS "
                                     "PT PTE R ROD RP RPJ RV SV TN TV TVP VCP VD VE VEL VER VIA VL")
                                     .split(QLatin1Char(' '));
    return l;
}

const QStringList& TEndCobr::UFs()
{
    static const QStringList l =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO EX").split(QLatin1Char(' '));
    return l;
}

void TEndCobr::Abre(int iCodCli, int iCodEnd)
{
    // Set before Novo, whose insert hook copies it into the new row.
    m_iCodCli = iCodCli;
    m_cad.DefineParametro(s("COD"), iCodEnd > 0 ? iCodEnd : -1);
    m_cad.Abre();
    // A positive key is not enough: if the row has been deleted meanwhile the count is 0 and a new
    // address is started.
    if (iCodEnd > 0 && m_cad.QuantidadeGravada() > 0)
        m_cad.Edita();
    else
        m_cad.Novo();
}

QString TEndCobr::NomeCliente()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = :CLI"));
    q.bindValue(s(":CLI"), m_iCodCli);
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

TEndCobr::TResultadoCEP TEndCobr::PesquisaCEP()
{
    IMensagens& msg = m_p.Mensagens();
    const QString cep = digitos(m_cad.Valor(s("CM_CEP_CLI")).toString());
    if (cep.isEmpty()) {
        msg.Aviso(s("Nenhum CEP informado."), s("Aviso"));
        return TResultadoCEP::SemCEP;
    }
    // Only a filled street or neighbourhood brings the question; a city or state alone is replaced
    // without asking.
    if ((!m_cad.Valor(s("CM_LGR_DRO")).toString().trimmed().isEmpty() || !m_cad.Valor(s("CM_BAI")).toString().trimmed().isEmpty())
        && !msg.Pergunta(s("As informações existentes (Endereço, Bairro, Cidade, UF) serão substituídas.\rDeseja continuar?"),
                         s("Pergunta")))
        return TResultadoCEP::Desistiu;
    // No field is touched before the address is found, so a miss leaves the row as it was.
    const std::optional<TEnderecoCEP> achado = Pesquisa(cep);
    if (!achado) {
        m_p.AvisaCEPNaoLocalizado();
        return TResultadoCEP::NaoLocalizado;
    }
    m_cad.DefineValor(s("CM_UF"), achado->sUF);
    m_cad.DefineValor(s("CM_BAI"), achado->sBairro.toUpper());
    m_cad.DefineValor(s("CM_LGR_DRO"), achado->sRua);
    // A recognised city takes the name and IBGE code of the municipality table, so the two agree;
    // otherwise the city name is used as the lookup gave it.
    if (const std::optional<TMunicipio> mun = m_p.DevolveCodMunIBGE(achado->sCidade, achado->sUF)) {
        m_cad.DefineValor(s("CM_CID"), mun->nome);
        m_cad.DefineValor(s("CM_COD_MUN"), mun->ibge);
    } else {
        m_cad.DefineValor(s("CM_CID"), achado->sCidade);
    }
    // The type is written even when empty, which clears that of the former address. When one is
    // found, the street stored above is written again without it, so the type is not kept twice.
    const QString tipo = m_p.DevolveTipoLogradouro(achado->sRua);
    m_cad.DefineValor(s("CM_TIP_END"), tipo);
    if (!tipo.isEmpty())
        m_cad.DefineValor(s("CM_LGR_DRO"), m_p.LimpaTipoLogradouro(achado->sRua).trimmed());
    return TResultadoCEP::Localizado;
}

void TEndCobr::AplicaMunicipio(const TMunicipio& municipio)
{
    m_cad.DefineValor(s("CM_UF"), municipio.uf);
    m_cad.DefineValor(s("CM_CID"), municipio.nome);
    m_cad.DefineValor(s("CM_COD_MUN"), municipio.ibge);
}
