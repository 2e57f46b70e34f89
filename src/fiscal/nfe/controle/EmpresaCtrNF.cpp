#include "fiscal/nfe/controle/EmpresaCtrNF.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/comum/ConfigNFe.h"

#include <QVariantMap>

QString TEmpresaCtrNF::LimpaString(const QString& sTexto)
{
    static const QString kRetirados = QStringLiteral("(),./\\|-_;:*=\"");
    QString r;
    r.reserve(sTexto.size());
    for (const QChar c : sTexto)
        if (!kRetirados.contains(c))
            r += c;
    return r;
}

bool TEmpresaCtrNF::ValidaCNPJ(const QString& sCNPJ)
{
    return sCNPJ.size() == 14 && Texto::Cnpj(sCNPJ);
}

QString TEmpresaCtrNF::ProblemasAbertura(const QSqlDatabase& db) { return problemas(db, false); }

QString TEmpresaCtrNF::ProblemasConfiguracao(const QSqlDatabase& db) { return problemas(db, true); }

QString TEmpresaCtrNF::problemas(const QSqlDatabase& db, bool bConfiguracao)
{
    const QVariantMap aut = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const auto texto = [&](const char* c) { return aut.value(QString::fromLatin1(c)).toString().trimmed(); };
    QString sItens;
    const auto item = [&](const QString& sItem) { sItens += sItem + QLatin1Char('\n'); };

    if (aut.value(s("CM_COD_PAIS")).isNull())
        item(s("PAÍS,"));
    const QString sUF = texto("CM_UF");
    const QString sMun = texto("CM_COD_MUN");
    if (sUF.isEmpty())
        item(s("UF,"));
    if (sMun.isEmpty())
        item(s("Município,"));
    else if (!sUF.isEmpty()
             && Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_UF = ? AND CM_COD_IBGE = ?"), {sUF, sMun}).toInt()
                    == 0)
        item(s("Reselecionar Município,"));
    if (aut.value(s("CM_REG_TRI")).isNull())
        item(s("Regime tributário,"));
    if (texto("CM_RAZ_SOC").length() < 2)
        item(bConfiguracao ? s("Razão Social,") : s("Razão Social (deve possuir mais que 1 caracter),"));
    const QString sCnpj = LimpaString(texto("CM_CNPJ")).trimmed();
    if (sCnpj.isEmpty())
        item(s("CNPJ,"));
    else if (!ValidaCNPJ(sCnpj))
        item(s("CNPJ incorreto,"));
    if (texto("CM_END").isEmpty() || texto("CM_NUM_END").isEmpty() || texto("CM_BAI").isEmpty() || texto("CM_CEP").isEmpty())
        item(s("Dados do endereço,"));
    const QString sTel = bConfiguracao ? LimpaString(texto("CM_TEL_NFE")).trimmed() : texto("CM_TEL_NFE");
    if (sTel.isEmpty())
        item(s("Telefone da NFE,"));
    else if (bConfiguracao && !ProblemaTelefoneNFe(sTel).isEmpty())
        item(ProblemaTelefoneNFe(sTel));
    if (!bConfiguracao)
        return sItens;
    if (texto("CM_IE").isEmpty())
        item(s("Inscr. Estadual,"));
    const QString sCnae = LimpaString(texto("CM_CNAE")).trimmed();
    if (!sCnae.isEmpty() && sCnae.length() < 7)
        item(s("CNAE mínimo de 7 caracteres,"));
    return sItens;
}

QString TEmpresaCtrNF::AvisoAbertura(const QString& sProblemas, bool bNFCe)
{
    return (bNFCe ? s("Antes de emitir uma NF-e/NFC-e é necessário preencher/corrigir os seguintes campos do cadastro da empresa:")
                  : s("Antes de emitir uma NF-e é necessário preencher/corrigir os seguintes campos do cadastro da empresa:"))
           + s("\n\n") + sProblemas + QLatin1Char('\n') + s("ABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA.");
}

QString TEmpresaCtrNF::AvisoConfiguracao(const QString& sProblemas)
{
    return s("Necessário preencher/corrigir os seguintes campos do cadastro da empresa antes de emitir uma NF-e:") + QLatin1Char('\n')
           + sProblemas + QLatin1Char('\n') + s("ABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA.");
}

QString TEmpresaCtrNF::AvisoArquivos(bool bNFCe, const QStringList& schemasEmFalta)
{
    QString sAviso = bNFCe ? s("Alguns arquivos necessários para emissão da NF-e/NFC-e não foram localizados e/ou não foi possível "
                               "fazer o download. Tente novamente.")
                           : s("Alguns arquivos necessários para emissão da NF-e não foram localizados e/ou não foi possível "
                               "fazer o download. Tente novamente.");
    // Which schema could not be put in place, so that the support knows what to look at.
    if (!schemasEmFalta.isEmpty())
        sAviso += s("\n\n") + schemasEmFalta.join(QLatin1Char('\n'));
    return sAviso;
}
