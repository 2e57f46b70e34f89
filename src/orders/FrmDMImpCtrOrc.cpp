#include "orders/FrmDMImpCtrOrc.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>

TFrmDMImpCtrOrc::TFrmDMImpCtrOrc(TDMPrincipal& principal) : m_p(principal) {}

std::unique_ptr<TRelatorio> TFrmDMImpCtrOrc::Relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpCtrOrc"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    QList<QVariantMap> linhas;
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QryOS.sSql, QryOS.valores);
        while (q.next()) {
            const QSqlRecord rec = q.record();
            QVariantMap l;
            for (int i = 0; i < rec.count(); ++i)
                if (!l.contains(rec.fieldName(i)))
                    l.insert(rec.fieldName(i), rec.value(i));
            // The discounts of the line: the general one and those of products and services.
            const TCentavos desconto = TCentavos::DeColuna(rec.value(QStringLiteral("CM_VAL_DES"))) +
                                       TCentavos::DeColuna(rec.value(QStringLiteral("CM_DES_PC"))) +
                                       TCentavos::DeColuna(rec.value(QStringLiteral("CM_DES_SV")));
            l.insert(QStringLiteral("Desconto"), desconto.Reais());
            linhas << l;
        }
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return nullptr;
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    r->DefineParametro(QStringLiteral("lblIni"), bSemFiltro ? s("Sem filtro") : sIni + s(" à ") + sFim);
    r->DefineParametro(QStringLiteral("emissao"), m_p.DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r->DefineParametro(QStringLiteral("lblQtd"), sQtd);
    r->DefineParametro(QStringLiteral("lblPecas"), sPecas);
    r->DefineParametro(QStringLiteral("lblSv"), sSv);
    r->DefineParametro(QStringLiteral("lblPecasDes"), sPecasDes);
    r->DefineParametro(QStringLiteral("lblSvDes"), sSvDes);
    r->DefineParametro(QStringLiteral("lblSubtotal"), sSubtotal);
    r->DefineParametro(QStringLiteral("lblDesc"), sDesc);
    r->DefineParametro(QStringLiteral("lblGeral"), sGeral);
    r->DefineParametro(QStringLiteral("lblCliente"), sCliente.trimmed().isEmpty() ? QStringLiteral("TODOS") : sCliente);
    r->DefineParametro(QStringLiteral("lblVeiculo"), sVeiculoPlaca.trimmed().isEmpty() ? QStringLiteral("TODOS") : sVeiculoPlaca);
    // Both statuses are marked for "Todos"; otherwise only the one chosen.
    r->DefineParametro(QStringLiteral("lblEmAberto"), bTodos || bEmAberto ? QStringLiteral("X") : QString());
    r->DefineParametro(QStringLiteral("lblCanceladas"), bTodos || bCanceladas ? QStringLiteral("X") : QString());
    return r;
}

bool TFrmDMImpCtrOrc::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai);
}

bool TFrmDMImpCtrOrc::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
