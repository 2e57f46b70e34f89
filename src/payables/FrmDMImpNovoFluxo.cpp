#include "payables/FrmDMImpNovoFluxo.h"

#include "context/DMPrincipal.h"
#include "payables/ImpFluxo.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

std::unique_ptr<TRelatorio> TFrmDMImpNovoFluxo::CarregaDados(TImpFluxo& buffer)
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, bNenhum ? QStringLiteral("FluxoPerso") : QStringLiteral("NovoFluxo"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    r->DefineEmpresa();
    r->DefineParametro(QStringLiteral("geracao"), m_p.DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    const QList<std::pair<const char*, QString>> textos = {{"lblDataIni", sDataIni},   {"lblDataFim", sDataFim}, {"lblEntradas", sEntradas},
                                                           {"lblSaidas", sSaidas},     {"lblBalanco", sBalanco}, {"lblSaldoIni", sSaldoIni},
                                                           {"lblSaldoFim", sSaldoFim}};
    for (const auto& [nome, texto] : textos)
        r->DefineParametro(QString::fromLatin1(nome), texto);
    // The grouped layout shows the category and description columns only where the grouping has them.
    r->DefineParametro(QStringLiteral("MostraCategoria"), bCategoria || bDescricao);
    r->DefineParametro(QStringLiteral("MostraDescricao"), bDescricao);
    // A line marked "T" separates two kinds: drawn as a rule across the band.
    QList<QVariantMap> linhas = buffer.Linhas();
    for (QVariantMap& l : linhas)
        l.insert(QStringLiteral("SEPARADOR"), l.value(bNenhum ? QStringLiteral("CM_COL2_BOLD") : QStringLiteral("CM_COL1_BOLD")) == QStringLiteral("T")
                                                  ? QString(160, QChar(0x2500))
                                                  : QString());
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    return r;
}

bool TFrmDMImpNovoFluxo::Imprimir(TImpFluxo& buffer)
{
    return TRelatorio::VisualizaCarregado(CarregaDados(buffer), m_erro);
}

bool TFrmDMImpNovoFluxo::GerarPDF(TImpFluxo& buffer, const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(CarregaDados(buffer), sCaminho, m_erro);
}
