// The company as an NF-e needs it: the checks that stop the preparation window, and the state and
// city the rules compare the parties with.
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/comum/ConfigNFe.h"
#include "context/DMPrincipal.h"
#include "ui/RegistroCadastro.h"

#include <exception>

namespace {

QVariantMap empresaPrepNFeEmpresa(const QSqlDatabase& db)
{
    return Sql::PrimeiraLinha(db, s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
}

} // namespace

QString TPrepNFe::ProblemasEmpresa()
{
    const QVariantMap aut = empresaPrepNFeEmpresa(Db());
    const auto texto = [&](const char* c) { return aut.value(QString::fromLatin1(c)).toString().trimmed(); };
    QString sProblemas;
    const auto problema = [&](const QString& sLinha) { sProblemas += sLinha + QLatin1Char('\n'); };

    if (aut.value(s("CM_COD_PAIS")).isNull())
        problema(s("PAÍS,"));
    const QString sUF = texto("CM_UF");
    if (sUF.isEmpty())
        problema(s("UF,"));
    const QString sMun = texto("CM_COD_MUN");
    if (sMun.isEmpty())
        problema(s("Município,"));
    else if (!sUF.isEmpty()
             && Sql::Primeiro(Db(), s("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_UF = ? AND CM_COD_IBGE = ?"), {sUF, sMun}).toInt() == 0)
        problema(s("Reselecionar Município,"));
    if (aut.value(s("CM_REG_TRI")).isNull())
        problema(s("Regime tributário,"));
    if (texto("CM_RAZ_SOC").length() < 2)
        problema(s("Razão Social,"));
    const QString sCnpj = texto("CM_CNPJ");
    if (sCnpj.isEmpty()) {
        problema(s("CNPJ,"));
    } else {
        bool bValido = false;
        try {
            bValido = Texto::Cnpj(TDMPrincipal::LimpaString(sCnpj).trimmed());
        } catch (const std::exception&) {
            bValido = false;
        }
        if (!bValido)
            problema(s("CNPJ incorreto,"));
    }
    if (texto("CM_END").isEmpty() || texto("CM_NUM_END").isEmpty() || texto("CM_BAI").isEmpty() || texto("CM_CEP").isEmpty())
        problema(s("Dados do endereço,"));
    const QString sTelefone = ProblemaTelefoneNFe(texto("CM_TEL_NFE"));
    if (!sTelefone.isEmpty())
        problema(sTelefone);
    if (texto("CM_IE").isEmpty())
        problema(s("Inscr. Estadual,"));
    const QString sCnae = TDMPrincipal::LimpaString(texto("CM_CNAE")).trimmed();
    if (!sCnae.isEmpty() && sCnae.length() < 7)
        problema(s("CNAE mínimo de 7 caracteres,"));
    return sProblemas;
}

bool TPrepNFe::EmpresaPronta()
{
    const QString sProblemas = ProblemasEmpresa();
    if (sProblemas.isEmpty())
        return true;
    Mensagens().Aviso(s("Antes de emitir uma NF-e é necessário preencher/corrigir os seguintes campos do cadastro da empresa:")
                          + s("\n\n") + sProblemas + QLatin1Char('\n') + s("ABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA."),
                      s("AVISO"));
    return false;
}

void TPrepNFe::CarregaEmpresa()
{
    const QVariantMap aut = empresaPrepNFeEmpresa(Db());
    sUFEmitente = aut.value(s("CM_UF")).toString().trimmed();
    sCodMunEmitente = aut.value(s("CM_COD_MUN")).toString().trimmed();
    iRegTriEmpresa = aut.value(s("CM_REG_TRI")).toInt();
}

const QString& TPrepNFe::UFEmitente()
{
    if (sUFEmitente.isEmpty())
        CarregaEmpresa();
    return sUFEmitente;
}

QString TPrepNFe::RetornaUF(const QString& sCodIBGE)
{
    return Sql::Primeiro(Db(), s("SELECT FIRST 1 CM_UF FROM TAB_CAD_UF WHERE CM_COD_IBGE = ?"), {sCodIBGE.trimmed()})
        .toString()
        .trimmed();
}

QString TPrepNFe::DevolveIndIE(int iIndIE)
{
    // The registers' own list of indicators, so that the texts never drift apart.
    for (const auto& [iCodigo, sTexto] : TRegistroCadastro::IndicadoresIE())
        if (iCodigo == iIndIE)
            return sTexto;
    return {};
}
