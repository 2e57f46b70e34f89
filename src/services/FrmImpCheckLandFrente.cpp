#include "services/FrmImpCheckLandFrente.h"

#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>
#include <QSqlRecord>

REGISTRA_JANELA(TFrmImpCheckLandFrente);

namespace {
constexpr double kPxMm = 6; // pictures drawn at about 150 dpi

// The proportions of each model's side view: length, height, bonnet and roof lines, as fractions.
struct TPerfil {
    double comprimento, altura, capo, teto, traseira;
    bool estepe; // spare wheel on the tailgate
};
const TPerfil kPerfis[7] = {
    {0.78, 0.56, 0.30, 0.02, 0.00, true},  // Defender 90
    {0.94, 0.56, 0.25, 0.02, 0.00, true},  // Defender 110
    {0.92, 0.52, 0.27, 0.03, 0.02, false}, // Discovery 3
    {0.80, 0.46, 0.30, 0.08, 0.06, true},  // Freelander
    {0.84, 0.46, 0.30, 0.08, 0.08, false}, // Freelander 2
    {0.88, 0.44, 0.31, 0.10, 0.07, false}, // Range Rover Sport
    {0.94, 0.48, 0.30, 0.06, 0.03, false}, // Range Rover Vogue
};

// A side view and a top view, for marking where the damage is.
void desenhaVeiculo(QPainter& p, const QRectF& area, const TPerfil& f, bool lateral)
{
    const double w = area.width() * f.comprimento;
    const double x0 = area.left() + (area.width() - w) / 2;
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::NoBrush);
    if (lateral) {
        const double base = area.bottom() - area.height() * 0.18;
        const double h = area.height() * f.altura * 1.3;
        const double cintura = base - h * 0.45;
        const double topo = base - h;
        QPainterPath c;
        c.moveTo(x0, base);
        c.lineTo(x0, cintura);
        c.lineTo(x0 + w * f.capo, cintura - h * 0.05);
        c.lineTo(x0 + w * (f.capo + 0.08), topo + h * f.teto);
        c.lineTo(x0 + w * (0.97 - f.traseira), topo);
        c.lineTo(x0 + w, topo + h * (f.traseira * 2));
        c.lineTo(x0 + w, base);
        c.closeSubpath();
        p.drawPath(c);
        // windows
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(x0 + w * (f.capo + 0.09), cintura - h * 0.04), QPointF(x0 + w * 0.96, cintura - h * 0.04));
        p.drawLine(QPointF(x0 + w * 0.55, cintura - h * 0.04), QPointF(x0 + w * 0.55, topo + h * 0.05));
        const double r = area.height() * 0.15;
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(QPointF(x0 + w * 0.2, base), r, r);
        p.drawEllipse(QPointF(x0 + w * 0.8, base), r, r);
        if (f.estepe)
            p.drawRect(QRectF(x0 + w, cintura - r, r * 0.5, r * 1.6));
    } else {
        const double h = area.height() * 0.7;
        const QRectF corpo(x0, area.top() + (area.height() - h) / 2, w, h);
        p.drawRoundedRect(corpo, h * 0.12, h * 0.12);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRectF(corpo.left() + w * (f.capo + 0.08), corpo.top() + h * 0.12, w * (0.62 - f.capo), h * 0.76));
        p.drawLine(QPointF(corpo.left() + w * f.capo, corpo.top()), QPointF(corpo.left() + w * f.capo, corpo.bottom()));
    }
}
} // namespace

TFrmImpCheckLandFrente::TFrmImpCheckLandFrente(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmImpCheckLandFrente"));
    setWindowTitle(s("Land Rover RFT Toolkit - Diagnosis Check Sheet"));
}

QString TFrmImpCheckLandFrente::NomeModelo(int iCodMod)
{
    static const char* nomes[7] = {"Defender 90", "Defender 110", "Discovery 3", "Freelander", "Freelander 2", "Range Rover Sport",
                                   "Range Rover Vogue"};
    return iCodMod >= 1 && iCodMod <= 7 ? s(nomes[iCodMod - 1]) : QString();
}

QImage TFrmImpCheckLandFrente::DesenhoModelo(int iCodMod)
{
    if (iCodMod < 1 || iCodMod > 7)
        return {};
    QImage img(int(136 * kPxMm), int(68 * kPxMm), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double alt = img.height();
    const TPerfil& f = kPerfis[iCodMod - 1];
    desenhaVeiculo(p, QRectF(0, 0, img.width(), alt * 0.55), f, true);
    desenhaVeiculo(p, QRectF(0, alt * 0.55, img.width(), alt * 0.38), f, false);
    QFont fonte(s("Arial"));
    fonte.setPixelSize(int(4 * kPxMm));
    p.setFont(fonte);
    p.drawText(QRectF(0, alt * 0.92, img.width(), alt * 0.08), Qt::AlignCenter, NomeModelo(iCodMod));
    return img;
}

QImage TFrmImpCheckLandFrente::DesenhoLuzes()
{
    // Eight lights over 180 mm, each in its 22.5 mm cell: a lamp with its short name under it.
    static const char* luzes[8] = {"MOTOR", "ABS", "AIRBAG", "ÓLEO", "BATERIA", "FREIO", "TEMP.", "TRAÇÃO"};
    QImage img(int(180 * kPxMm), int(18 * kPxMm), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double cel = img.width() / 8.0;
    QFont fonte(s("Arial"));
    fonte.setPixelSize(int(3 * kPxMm));
    p.setFont(fonte);
    for (int i = 0; i < 8; ++i) {
        const QPointF centro(cel * i + cel / 2, 6.5 * kPxMm);
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(QColor(255, 200, 0));
        p.drawEllipse(centro, 5.5 * kPxMm, 5.5 * kPxMm);
        p.setBrush(Qt::NoBrush);
        p.drawText(QRectF(cel * i, 13 * kPxMm, cel, 5 * kPxMm), Qt::AlignCenter, s(luzes[i]));
    }
    return img;
}

bool TFrmImpCheckLandFrente::prepara(TRelatorio& r)
{
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, s("SELECT * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const QSqlRecord empresa = q.next() ? q.record() : QSqlRecord();
    m_p.AbreCfgGer();
    // The header picture stands in for the printed company data.
    const QString jpg = Instalacao::Arquivo(s("CABECALHO.jpg"));
    const bool figura = m_p.QryCfgGer.Texto(s("CM_USA_CAB")).trimmed().toUpper() == s("MONT") && QFileInfo(jpg).isFile();
    r.DefineParametro(s("cabecalho"), figura ? jpg : QString());
    const QList<QPair<const char*, const char*>> campos{{"CM_FAN_TAS", nullptr}, {"CM_END", "End:"}, {"CM_CID", "Cidade:"},
                                                        {"CM_UF", "UF:"}, {"CM_TELS", "Telefones:"}, {"CM_CNPJ", "CNPJ:"},
                                                        {"CM_IE", "IE:"}};
    for (const auto& [campo, rotulo] : campos) {
        r.DefineParametro(s(campo), figura ? QVariant() : empresa.value(s(campo)));
        if (rotulo)
            r.DefineParametro(s("lbl") + s(campo), figura ? QString() : s(rotulo));
    }
    r.DefineParametro(s("luzes"), DesenhoLuzes());
    r.DefineParametro(s("modelo"), DesenhoModelo(iCodMod));
    return true;
}

bool TFrmImpCheckLandFrente::emite(const std::function<bool(TRelatorio&)>& saida)
{
    const auto preparada = [this](TRelatorio& r) {
        bool ok = false;
        TentaCadastro(m_p, [&] { ok = prepara(r); });
        return ok;
    };
    return TRelatorio::Emite(m_p, s("CheckLandFrente"), preparada, saida, m_erro);
}

bool TFrmImpCheckLandFrente::Visualiza(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmImpCheckLandFrente::GeraPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}

int TFrmImpCheckLandFrente::exec()
{
    const bool ok = Visualiza(parentWidget());
    setResult(ok ? Accepted : Rejected);
    return result();
}
