/*
 * Prints a professional's time bank or writes it to PDF. Both outputs go through TRelatorio::Emite
 * with the same layout and the same prepara, differing only in the final step, so screen and file
 * carry the same data. The caller fills the public fields first, since prepara reads them when the
 * report is emitted.
 */
#include "staff/FrmDMImpBcoHor.h"

#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "staff/BancoHoras.h"

#include <QFileInfo>

bool TFrmDMImpBcoHor::prepara(TRelatorio& r)
{
    try {
        // The rows the window lists: the same selection.
        const TBancoHoras::TPeriodo p = TBancoHoras(m_p).Filtra(iCodFun, dataIni, dataFim);
        QList<QVariantMap> linhas;
        for (const auto& e : p.entradas)
            linhas << QVariantMap{{QStringLiteral("CM_DAT_SV"), e.data},
                                  {QStringLiteral("CM_TOT_HOR"), TBancoHoras::Horas(e.iMinutos)},
                                  {QStringLiteral("CM_VAL_TOT"), e.valor.Reais()},
                                  {QStringLiteral("CM_OBS"), e.sObs}};
        r.DefineEmpresa();
        r.DefineParametro(QStringLiteral("lblFunc"), sNome);
        r.DefineParametro(QStringLiteral("lblNome"), sNome);
        r.DefineParametro(QStringLiteral("lblIni"), dataIni.toString(QStringLiteral("dd/MM/yyyy")));
        r.DefineParametro(QStringLiteral("lblFim"), dataFim.toString(QStringLiteral("dd/MM/yyyy")));
        r.DefineParametro(QStringLiteral("lblTotal"), sTotal);
        // The hours total comes from the filtered period, while lblTotal above is the caller's
        // text, printed as given.
        r.DefineParametro(QStringLiteral("lblHoras"), TBancoHoras::Horas(p.iMinutos));
        r.DefineDados(TDadosRelatorio::DasLinhas(linhas));
    } catch (const TErroBanco& e) {
        // A database error ends preparation with false and leaves its message for Erro().
        m_erro = e.Mensagem();
        return false;
    }
    return true;
}

bool TFrmDMImpBcoHor::Imprimir(QWidget* pai)
{
    return TRelatorio::Emite(
        m_p, QStringLiteral("ImpBancoHoras"), [this](TRelatorio& r) { return prepara(r); }, [pai](TRelatorio& r) { return r.Visualiza(pai); }, m_erro);
}

bool TFrmDMImpBcoHor::GerarPDF(const QString& sCaminho)
{
    const bool ok = TRelatorio::Emite(
        m_p, QStringLiteral("ImpBancoHoras"), [this](TRelatorio& r) { return prepara(r); }, [&](TRelatorio& r) { return r.GeraPDF(sCaminho); }, m_erro);
    // Success also requires the file on disk, looked up under the path CaminhoPDF derives from the
    // given one.
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
