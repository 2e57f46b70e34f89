#include "customers/FrmDMImpCadCli.h"

#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QVariantMap registro(const QSqlRecord& r, const QString& prefixo = {})
{
    QVariantMap linha;
    for (int c = 0; c < r.count(); ++c)
        linha.insert(prefixo + r.fieldName(c), r.value(c));
    return linha;
}

// A section's line: its own columns (prefix "R" for representatives, "V" for vehicles) and the
// other section's left blank, so that each section keeps its own column widths on the sheet.
void colunas(QVariantMap& linha, const QString& prefixo, int n, const QStringList& valores)
{
    for (const QString& p : {QStringLiteral("R"), QStringLiteral("V")})
        for (int i = 0; i < (p == QLatin1String("R") ? 3 : 10); ++i)
            linha.insert(p + QString::number(i + 1), p == prefixo && i < n && i < valores.size() ? valores.at(i) : QString());
}

} // namespace

TFrmDMImpCadCli::TFrmDMImpCadCli(TDMPrincipal& principal) : m_principal(principal) {}

TDadosRelatorio TFrmDMImpCadCli::Dados()
{
    QVariantMap comum;
    {
        QSqlQuery q(m_principal.DBAUTO());
        Executa(q, QStringLiteral("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
        if (q.next())
            comum.insert(QStringLiteral("EMPRESA"), q.value(QStringLiteral("CM_FAN_TAS")));
    }
    {
        QSqlQuery q(m_principal.DBAUTO());
        q.prepare(QStringLiteral("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = :C"));
        q.bindValue(QStringLiteral(":C"), iCodCli);
        Executa(q);
        if (!q.next())
            throw TErroBanco(s("Cliente não encontrado."));
        QSqlRecord r = q.record();
        r.remove(r.indexOf(QStringLiteral("CM_DIG_TAL")));
        comum.insert(registro(r));
        const QString rua = r.value(QStringLiteral("CM_END_CLI")).toString().trimmed();
        const QString numero = r.value(QStringLiteral("CM_NUM_END")).toString().trimmed();
        comum.insert(QStringLiteral("ENDERECO"), numero.isEmpty() ? rua : rua + QStringLiteral(", ") + numero);
    }
    comum.insert(QStringLiteral("EMISSAO"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));

    QList<QVariantMap> linhas;
    const auto secao = [&](const char* numero, const char* titulo, const QString& prefixo, const QStringList& titulos,
                           const QList<QStringList>& itens) {
        const auto nova = [&] {
            QVariantMap linha = comum;
            linha.insert(QStringLiteral("SECAO"), QString::fromLatin1(numero));
            linha.insert(QStringLiteral("TITULO_SECAO"), s(titulo));
            for (const QString& p : {QStringLiteral("R"), QStringLiteral("V")})
                for (int i = 0; i < (p == QLatin1String("R") ? 3 : 10); ++i)
                    linha.insert(QStringLiteral("H") + p + QString::number(i + 1), p == prefixo ? titulos.value(i) : QString());
            return linha;
        };
        if (itens.isEmpty()) {
            QVariantMap linha = nova();
            colunas(linha, prefixo, titulos.size(), {});
            linhas << linha;
        }
        for (const QStringList& item : itens) {
            QVariantMap linha = nova();
            colunas(linha, prefixo, titulos.size(), item);
            linhas << linha;
        }
    };

    QList<QStringList> representantes;
    if (m_principal.TemTabela(QStringLiteral("TAB_CAD_REP"))) {
        QSqlQuery q(m_principal.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_NOM_REP, CM_CPF_REP, CM_RG_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = :C ORDER BY CM_NOM_REP"));
        q.bindValue(QStringLiteral(":C"), iCodCli);
        Executa(q);
        while (q.next())
            representantes << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    }
    secao("1", "RELAÇÃO DE REPRESENTANTES", QStringLiteral("R"), {s("Nome"), s("CPF"), s("RG")}, representantes);

    QList<QStringList> veiculos;
    {
        QSqlQuery q(m_principal.DBAUTO());
        q.prepare(QStringLiteral(
            // The names come from the codes; a row without codes keeps its own copies.
            "SELECT COALESCE(MO.CM_MODELO, V.CM_MODELO), COALESCE(VE.CM_VERSAO, V.CM_VERSAO), "
            "COALESCE(MT.CM_MONTADORA, V.CM_MONTADORA), V.CM_PLC_VEC, V.CM_FRO_TA, CO.CM_COR, V.CM_ANO_MODELO, "
            "V.CM_ANO_FAB, MOT.CM_MOTOR, V.CM_CHA_VEC "
            "FROM TAB_CTR_CLI_VEC V "
            "LEFT JOIN TAB_MONTADORA MT ON MT.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
            "LEFT JOIN TAB_MODELO_VEICULO MO ON MO.CM_COD_MODELO = V.CM_COD_MODELO "
            "LEFT JOIN TAB_VERSAO_VEICULO VE ON VE.CM_COD_VERSAO = V.CM_COD_VERSAO "
            "LEFT JOIN TAB_CAD_COR CO ON CO.CM_COD_COR = V.CM_COD_COR "
            "LEFT JOIN TAB_CAD_MOTOR MOT ON MOT.CM_COD_MOTOR = V.CM_COD_MOTOR "
            "WHERE V.CM_COD_CLI = :C ORDER BY 1, V.CM_PLC_VEC"));
        q.bindValue(QStringLiteral(":C"), iCodCli);
        Executa(q);
        while (q.next()) {
            QStringList item;
            for (int c = 0; c < 10; ++c)
                item << (q.value(c).isNull() || (c == 6 && q.value(c).toInt() == 0) ? QString() : q.value(c).toString());
            veiculos << item;
        }
    }
    secao("2", "RELAÇÃO DE VEÍCULOS", QStringLiteral("V"),
          {s("Modelo"), s("Versão"), s("Montadora"), s("Placa"), s("Frota"), s("Cor"), s("Ano Mod."), s("Ano Fab."), s("Motor"),
           s("Chassi")},
          veiculos);
    return TDadosRelatorio::DasLinhas(linhas);
}

bool TFrmDMImpCadCli::prepara(TRelatorio& relatorio)
{
    m_erro.clear();
    if (!relatorio.Valido()) {
        m_erro = relatorio.Erro();
        return false;
    }
    try {
        relatorio.DefineDados(Dados());
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
    return true;
}

bool TFrmDMImpCadCli::Imprimir(QWidget* pai)
{
    TRelatorio relatorio(m_principal, QStringLiteral("CadCli"));
    if (!prepara(relatorio))
        return false;
    const bool ok = relatorio.Imprime(pai);
    m_erro = relatorio.Erro();
    return ok;
}

bool TFrmDMImpCadCli::GerarPDF(const QString& sCaminho)
{
    TRelatorio relatorio(m_principal, QStringLiteral("CadCli"));
    if (!prepara(relatorio))
        return false;
    const bool ok = relatorio.GeraPDF(sCaminho);
    m_erro = relatorio.Erro();
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
