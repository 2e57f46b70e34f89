#include "fiscal/nfse/DanfseNacional.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "dfe/core/Estados.h"
#include "dfe/core/QrCode.h"
#include "dfe/core/TextoNFe.h"
#include "fiscal/nfse/NacionalNFSe.h"
#include "reports/Relatorio.h"

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace {

struct TMmDanfse {
    double f; // device units per millimetre
    QRectF r(double x, double y, double w, double h) const { return {x * f, y * f, w * f, h * f}; }
};

// The note's amounts are the XML's decimals, read and shown as the system shows money.
QString reaisDanfse(const QString& v)
{
    TCentavos c;
    if (v.trimmed().isEmpty() || !TCentavos::LeDecimal(v.trimmed(), c))
        return QStringLiteral("-");
    return s("R$ ") + c.Texto();
}

QString percentualDanfse(const QString& v)
{
    return v.trimmed().isEmpty() ? QStringLiteral("-") : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2) + QLatin1String(" %");
}

QString documentoDanfse(const QString& d)
{
    return d.size() == 14 ? NotaUtil::FormatarCNPJ(d) : d.size() == 11 ? NotaUtil::FormatarCPF(d) : d;
}

QString chaveDanfse(const QString& k)
{
    QStringList partes;
    for (int i = 0; i < k.size(); i += 4)
        partes << k.mid(i, 4);
    return partes.join(QLatin1Char(' '));
}

// A titled box of label/value cells in rows of up to four.
double quadroDanfse(QPainter& p, const TMmDanfse& mm, double y, const QString& titulo, const QList<QPair<QString, QString>>& campos)
{
    const double x = 10, w = 190, linha = 9;
    const int porLinha = 4;
    const int linhas = int((campos.size() + porLinha - 1) / porLinha);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
    p.drawText(mm.r(x, y, w, 4), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    y += 4.5;
    p.drawRect(mm.r(x, y, w, linhas * linha));
    for (int i = 0; i < campos.size(); ++i) {
        const double cx = x + (i % porLinha) * (w / porLinha), cy = y + (i / porLinha) * linha;
        // The last field takes the rest of its row.
        const double cw = (i + 1 == campos.size() ? porLinha - i % porLinha : 1) * (w / porLinha) - 2;
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 6));
        p.drawText(mm.r(cx + 1, cy + 0.5, cw, 3), Qt::AlignLeft | Qt::AlignTop, campos[i].first);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        p.drawText(mm.r(cx + 1, cy + 3.5, cw, 5), Qt::AlignLeft | Qt::AlignVCenter, campos[i].second);
    }
    return y + linhas * linha + 3;
}

} // namespace

TDanfseNacional::TDanfseNacional(TDMPrincipal& principal, int iCodRps) : m_p(principal), m_iCodRps(iCodRps) {}

bool TDanfseNacional::Carrega()
{
    const QVariantMap r = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT CM_SITU_RPS, CM_XML, CM_SUBST_POR FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"),
                                             {m_iCodRps});
    m_situ = r.value(s("CM_SITU_RPS")).toString().trimmed();
    m_substPor = r.value(s("CM_SUBST_POR")).toString().trimmed();
    m_nota = zvnfs::Nacional::LeNota(r.value(s("CM_XML")).toByteArray());
    if (m_nota.sChave.size() != 50) {
        m_erro = s("A NFS-e nacional não foi encontrada no RPS.");
        return false;
    }
    const QVariantMap e = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    auto t = [&e](const char* c) { return e.value(QLatin1String(c)).toString().trimmed(); };
    m_empresa = t("CM_RAZ_SOC");
    m_endereco = t("CM_END") + s(", ") + t("CM_NUM_END") + (t("CM_BAI").isEmpty() ? QString() : s(" - ") + t("CM_BAI"));
    m_municipio = t("CM_CID") + s(" - ") + t("CM_UF");
    m_im = t("CM_INS_MUN");
    m_uf = t("CM_UF");
    m_logo = m_p.DevolvePathLogoNFSE();
    return true;
}

QString TDanfseNacional::Tarja() const
{
    if (!m_substPor.isEmpty())
        return s("SUBSTITUÍDA");
    if (m_situ == Codigo(TSituacaoRps::Cancelado))
        return s("CANCELADA");
    return {};
}

bool TDanfseNacional::Desenha(QPagedPaintDevice& d) const
{
    QPainter p;
    if (!TRelatorio::IniciaA4Retrato(d, p))
        return false;
    const TMmDanfse mm{d.logicalDpiX() / 25.4};
    p.setPen(QPen(Qt::black, 0.25 * mm.f));
    const zvnfs::Nacional::TNota& n = m_nota;

    // Header: the logo, the title and number, the QR code of the public consult.
    p.drawRect(mm.r(10, 10, 190, 34));
    if (!m_logo.isEmpty() && QFile::exists(m_logo)) {
        const QImage logo(m_logo);
        if (!logo.isNull())
            p.drawImage(mm.r(12, 12, 30, 30), logo.scaled(int(30 * mm.f), int(30 * mm.f), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
    p.drawText(mm.r(45, 12, 115, 7), Qt::AlignCenter, s("DANFSe - Documento Auxiliar da NFS-e"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    p.drawText(mm.r(45, 20, 115, 5), Qt::AlignCenter, s("Número da NFS-e: ") + n.sNumero + s("    DPS: ") + n.sSerie + s(" / ") + n.sNumDps);
    // The instant on the shop's fiscal clock, whatever offset the DPS was written with.
    const QDateTime emissao = zvAuxiliar::HoraFiscalEscrita(m_uf, n.sDhEmi);
    const QDate competencia = QDate::fromString(n.sDCompet, Qt::ISODate);
    p.drawText(mm.r(45, 26, 115, 5), Qt::AlignCenter,
               s("Emissão: ") + (emissao.isValid() ? emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : n.sDhEmi)
                   + s("    Competência: ") + (competencia.isValid() ? competencia.toString(QStringLiteral("dd/MM/yyyy")) : n.sDCompet));
    // The key whole between the logo and the QR code: its fifty characters in groups of four.
    p.setFont(QFont(QStringLiteral("Liberation Mono"), 6));
    p.drawText(mm.r(43, 32, 121, 5), Qt::AlignCenter, s("Chave de acesso: ") + chaveDanfse(n.sChave));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    p.drawText(mm.r(45, 38, 115, 5), Qt::AlignCenter, s("Consulte em https://www.nfse.gov.br/ConsultaPublica"));
    const QImage qr = QrCode::Imagem(TNacionalNFSe::LinkConsulta(n.sChave), 4, 2, QrCode::TNivel::M);
    if (!qr.isNull())
        p.drawImage(mm.r(166, 11, 32, 32), qr);

    double y = 47;
    y = quadroDanfse(p, mm, y, s("PRESTADOR DO SERVIÇO (EMITENTE)"),
                     {{s("Nome / Razão social"), m_empresa.isEmpty() ? n.sPrestNome : m_empresa},
                      {s("CNPJ / CPF"), documentoDanfse(n.sPrestDoc)},
                      {s("Inscrição municipal"), m_im},
                      {s("Município"), m_municipio},
                      {s("Endereço"), m_endereco}});
    y = quadroDanfse(p, mm, y, s("TOMADOR DO SERVIÇO"),
                     {{s("Nome / Razão social"), n.sTomaNome.isEmpty() ? s("NÃO IDENTIFICADO") : n.sTomaNome},
                      n.sTomaNif.isEmpty() ? QPair<QString, QString>{s("CNPJ / CPF"), documentoDanfse(n.sTomaDoc)}
                                           : QPair<QString, QString>{s("NIF (exterior)"), n.sTomaNif}});
    // The service's description, wrapped in its box.
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
    p.drawText(mm.r(10, y, 190, 4), Qt::AlignLeft | Qt::AlignVCenter, s("SERVIÇO PRESTADO"));
    y += 4.5;
    p.drawRect(mm.r(10, y, 190, 60));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    p.drawText(mm.r(11, y + 1, 188, 5), Qt::AlignLeft, s("Código de tributação nacional: ") + n.sCodTribNac + s("    Local da prestação: ")
                                                           + n.sLocPrest);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    p.drawText(mm.r(11, y + 6, 188, 53), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, n.sDescricao);
    y += 63;
    // From the service's value to the base, each step the note took; then what the taker pays.
    QList<QPair<QString, QString>> valores{{s("Valor do serviço"), reaisDanfse(n.sVServ)},
                                           {s("Desconto incondicionado"), reaisDanfse(n.sVDescIncond.isEmpty() ? s("0.00") : n.sVDescIncond)}};
    if (!n.sVCalcDeducao.isEmpty() || !n.sVDeducao.isEmpty())
        valores << QPair<QString, QString>{s("Dedução da base do ISSQN"), reaisDanfse(n.sVCalcDeducao.isEmpty() ? n.sVDeducao : n.sVCalcDeducao)};
    valores << QPair<QString, QString>{s("Base de cálculo do ISSQN"), reaisDanfse(n.sVBC)}
            << QPair<QString, QString>{s("Alíquota do ISSQN"), percentualDanfse(n.sPAliq)} << QPair<QString, QString>{s("ISSQN"), reaisDanfse(n.sVIss)};
    if (!n.sVTotalRet.isEmpty())
        valores << QPair<QString, QString>{s("Retenções"), reaisDanfse(n.sVTotalRet)};
    valores << QPair<QString, QString>{s("Valor líquido"), reaisDanfse(n.sVLiq)};
    if (!n.sVTotNF.isEmpty())
        valores << QPair<QString, QString>{s("Valor total da NFS-e"), reaisDanfse(n.sVTotNF)};
    y = quadroDanfse(p, mm, y, s("VALORES"), valores);
    if (!n.sCst.isEmpty())
        y = quadroDanfse(p, mm, y, s("IBS E CBS"),
                         {{s("CST"), n.sCst},
                          {s("Classificação tributária"), n.sClassTrib},
                          {s("IBS estadual"), percentualDanfse(n.sPIbsUf) + s("  ") + reaisDanfse(n.sVIbsUf)},
                          {s("IBS municipal"), percentualDanfse(n.sPIbsMun) + s("  ") + reaisDanfse(n.sVIbsMun)},
                          {s("CBS"), percentualDanfse(n.sPCbs) + s("  ") + reaisDanfse(n.sVCbs)}});
    if (!n.sChaveSubstituida.isEmpty())
        y = quadroDanfse(p, mm, y, s("SUBSTITUIÇÃO"), {{s("Substitui a NFS-e de chave"), n.sChaveSubstituida}});
    if (!m_substPor.isEmpty())
        quadroDanfse(p, mm, y, s("SUBSTITUÍDA"), {{s("Substituída pela NFS-e de chave"), m_substPor}});

    // What the page is across it: no legal value, cancelled, replaced.
    QStringList tarjas;
    if (n.sTpAmb == QLatin1String("2"))
        tarjas << s("NFS-e SEM VALIDADE JURÍDICA");
    if (!Tarja().isEmpty())
        tarjas << Tarja();
    p.setPen(QColor(160, 160, 160));
    for (int i = 0; i < tarjas.size(); ++i) {
        p.save();
        p.translate(105 * mm.f, (150 + i * 70) * mm.f);
        p.rotate(-35);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), tarjas[i].size() > 12 ? 26 : 40, QFont::Bold));
        p.drawText(mm.r(-110, -15, 220, 30), Qt::AlignCenter, tarjas[i]);
        p.restore();
    }
    return p.end();
}

bool TDanfseNacional::Visualiza(QWidget* pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(s("DANFSe"));
    return TRelatorio::VisualizaPaginas(impressora, s("DANFSe"), [this](QPagedPaintDevice& d) { return Desenha(d); }, pai);
}

bool TDanfseNacional::GravaPDF(const QString& sCaminho)
{
    return TRelatorio::GravaPDF(sCaminho, s("DANFSe"), [this](QPagedPaintDevice& d) { return Desenha(d); }, m_erro);
}
