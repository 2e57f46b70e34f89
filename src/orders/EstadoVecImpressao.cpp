/*
 * Fills the named parameters of a check-in report and sends it either to the screen or to a PDF.
 * Visualiza and GeraPDF differ only in the last callback: both go through emite, which picks the
 * report name from bAvulso and gives TRelatorio::Emite prepara as the filling step. prepara reads
 * the order, its state and the shop's data from the database again on each run, so nothing is
 * cached between two prints. A refusal in prepara leaves its text in m_erro for Erro().
 */
#include "orders/EstadoVecImpressao.h"

#include "database/Sql.h"
#include "orders/EstadoVec.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

TFrmImpEstVec::TFrmImpEstVec(TDMPrincipal& principal, int iCodOs) : m_p(principal), m_iCodOs(iCodOs) {}

// The variant has no code of its own: these two public fields are all that prepara and emite look
// at, so they must be set before Visualiza or GeraPDF is called.
TFrmImpEstVecAvu::TFrmImpEstVecAvu(TDMPrincipal& principal, int iCodOs, const QString& sNome) : TFrmImpEstVec(principal, iCodOs)
{
    bAvulso = true;
    sNomeAvulso = sNome;
}

// The kind is trimmed and put in capitals first, so " car " still draws the car. Any other kind
// gives a null image, which prepara takes as "no drawing".
QImage TFrmImpEstVec::Figura(const QString& sTipo)
{
    const QString t = sTipo.trimmed().toUpper();
    if (t != s("CAR") && t != s("MOT") && t != s("CMH"))
        return {};
    QImage img(800, 400, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white fill must come before any drawing.
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 6));
    // Wheels are centred on y 300, the bottom edge of the bodies, with radius 55: they reach from
    // 245 to 355 and stay inside the 400 pixel height.
    const auto roda = [&g](int x) { g.drawEllipse(QPoint(x, 300), 55, 55); };
    if (t == s("CAR")) {
        QPainterPath p;
        p.moveTo(60, 300);
        p.lineTo(60, 220);
        p.lineTo(200, 200);
        p.lineTo(290, 110);
        p.lineTo(520, 110);
        p.lineTo(620, 200);
        p.lineTo(740, 220);
        p.lineTo(740, 300);
        p.closeSubpath();
        g.drawPath(p);
        g.drawLine(400, 110, 400, 300);
        roda(200);
        roda(600);
    } else if (t == s("MOT")) {
        g.drawLine(200, 300, 360, 180);
        g.drawLine(360, 180, 560, 180);
        g.drawLine(560, 180, 620, 300);
        g.drawLine(540, 120, 560, 180);
        g.drawRect(320, 150, 120, 30);
        roda(200);
        roda(620);
    } else {
        // Only "CMH" gets here, because the guard above let through just three kinds. The box ends
        // at x 520 and the cab starts at 540, which leaves the gap between them.
        g.drawRect(60, 100, 460, 200);
        QPainterPath cab;
        cab.moveTo(540, 300);
        cab.lineTo(540, 140);
        cab.lineTo(660, 140);
        cab.lineTo(740, 220);
        cab.lineTo(740, 300);
        cab.closeSubpath();
        g.drawPath(cab);
        roda(160);
        roda(400);
        roda(640);
    }
    return img;
}

// Only an invalid report or an order that does not exist stops the print. A missing shop row or an
// unknown vehicle kind just leaves those parameters undefined.
bool TFrmImpEstVec::prepara(TRelatorio& r)
{
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    TEstadoVec estado(m_p, m_iCodOs);
    const auto cab = estado.Cabecalho();
    if (!cab) {
        m_erro = s("Ordem de serviço não encontrada.");
        return false;
    }
    // iCodAdo is not checked, so a state not saved yet is printed as Le returns it.
    const TEstadoVec::TEstado e = estado.Le();

    QSqlQuery aut = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_FAN_TAS, CM_END, CM_NUM_END, CM_BAI, CM_CID, CM_UF, CM_TELS, CM_CNPJ, CM_IE "
                                                  "FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    if (aut.next()) {
        // Fields are read by position, so the column order in the SELECT must match the indexes 0
        // to 8 below. Only the first row by CM_COD_AUT is used.
        const auto v = [&aut](int i) { return aut.value(i).toString().trimmed(); };
        QStringList end{v(1)};
        if (!v(2).isEmpty())
            end << v(2);
        if (!v(3).isEmpty())
            end << v(3);
        r.DefineParametro(s("empresa"), v(0));
        r.DefineParametro(s("endereco"), end.join(s(", ")));
        r.DefineParametro(s("cidade"), v(4));
        r.DefineParametro(s("uf"), v(5));
        r.DefineParametro(s("telefones"), v(6));
        r.DefineParametro(s("cnpj"), v(7));
        r.DefineParametro(s("ie"), v(8));
    }
    // The designed header picture only when the shop chose it and the file is there.
    const QString usaCab = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_USA_CAB FROM TAB_CON_FIG")).toString().trimmed();
    const QString jpg = Instalacao::Arquivo(s("CABECALHO.jpg"));
    // The parameter is defined in either case; an empty path stands for "no picture".
    r.DefineParametro(s("cabecalho"), usaCab == s("MONT") && QFileInfo(jpg).isFile() ? jpg : QString());

    // Only the name is replaced for a walk-in; the other order fields are passed alike in both
    // variants.
    r.DefineParametro(s("cliente"), bAvulso ? sNomeAvulso : cab->sNome);
    r.DefineParametro(s("documento"), cab->sDocumento);
    r.DefineParametro(s("rgie"), cab->sRgIe);
    r.DefineParametro(s("veiculo"), cab->sVeiculo);
    r.DefineParametro(s("cor"), cab->sCor);
    r.DefineParametro(s("ano"), cab->sAno);
    r.DefineParametro(s("placa"), cab->sPlaca);
    r.DefineParametro(s("motor"), cab->sMotor);
    r.DefineParametro(s("combustivelvec"), cab->sCombustivel);
    r.DefineParametro(s("CM_LAT_ESQ"), e.sLatEsq);
    r.DefineParametro(s("CM_LAT_DIR"), e.sLatDir);
    r.DefineParametro(s("CM_FRE_NTE"), e.sFrente);
    r.DefineParametro(s("CM_TRA_SEI"), e.sTraseira);
    r.DefineParametro(s("CM_SUP_ERI"), e.sSuperior);
    r.DefineParametro(s("CM_INT_ERN"), e.sInterno);
    r.DefineParametro(s("CM_PNE"), e.sPneus);
    // This is the fuel of the check-in state; "combustivelvec" above is the one from the order's
    // header. The two names keep them apart in the report.
    r.DefineParametro(s("CM_CMB"), e.sCombustivel);
    r.DefineParametro(s("CM_KM"), e.sKm);
    r.DefineParametro(s("CM_OBS"), e.sObs);
    const QImage fig = Figura(e.sTipo);
    if (!fig.isNull())
        r.DefineParametro(s("figura"), fig);
    return true;
}

bool TFrmImpEstVec::emite(const std::function<bool(TRelatorio&)>& saida)
{
    return TRelatorio::Emite(m_p, bAvulso ? s("ImpEstVecAvu") : s("ImpEstVec"), [this](TRelatorio& r) { return prepara(r); }, saida,
                             m_erro);
}

bool TFrmImpEstVec::Visualiza(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmImpEstVec::GeraPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}
