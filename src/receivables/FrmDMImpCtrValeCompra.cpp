#include "receivables/FrmDMImpCtrValeCompra.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "shell/modulo/DMPrincipal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlRecord>

TFrmDMImpCtrValeCompra::TFrmDMImpCtrValeCompra(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrValeCompra::~TFrmDMImpCtrValeCompra() = default;

std::unique_ptr<TRelatorio> TFrmDMImpCtrValeCompra::Relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpCtrValeCompra"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    try {
        QList<QVariantMap> linhas;
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sSqlLista, valoresLista);
        while (q.next()) {
            const QSqlRecord rec = q.record();
            QVariantMap linha;
            for (int i = 0; i < rec.count(); ++i)
                linha.insert(rec.fieldName(i), rec.value(i).typeId() == QMetaType::QString ? QVariant(rec.value(i).toString().trimmed())
                                                                                            : rec.value(i));
            linhas << linha;
        }
        r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return nullptr;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    r->DefineParametro(QStringLiteral("EdtPeriodo"), sDataPeriodo);
    r->DefineParametro(QStringLiteral("EdtTipoFiltro"), sTipoFiltro);
    r->DefineParametro(QStringLiteral("lblTotal"), sTotal);
    r->DefineParametro(QStringLiteral("data"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpCtrValeCompra::Imprimir(QWidget* pai)
{
    std::unique_ptr<TRelatorio> r = Relatorio();
    if (!r)
        return false;
    const bool ok = r->Visualiza(pai, iQtdCop > 0 ? iQtdCop : 1);
    m_erro = r->Erro();
    return ok;
}

bool TFrmDMImpCtrValeCompra::GerarPDF(const QString& sCaminho)
{
    std::unique_ptr<TRelatorio> r = Relatorio();
    if (!r)
        return false;
    const bool ok = r->GeraPDF(sCaminho);
    m_erro = r->Erro();
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
