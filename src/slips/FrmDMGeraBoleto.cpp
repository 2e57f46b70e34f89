#include "slips/FrmDMGeraBoleto.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "layouts/boleto/Boleto.h"
#include "reports/CodigoBarras.h"
#include "reports/Relatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QSqlRecord>

namespace slips_impressao {

const QStringList kColunasImpressao = {
    QStringLiteral("CM_BCO_NUM"),   QStringLiteral("CM_LOCAL_PGT"),   QStringLiteral("CM_DAT_VENC"), QStringLiteral("CM_CED_RAZ"),
    QStringLiteral("CM_CED_CNPJ"),  QStringLiteral("CM_END_CED"),     QStringLiteral("CM_AGE_COD_CED"), QStringLiteral("CM_DAT_DOC"),
    QStringLiteral("CM_NUM_DOC"),   QStringLiteral("CM_ESP_CIE_DOC"), QStringLiteral("CM_ACE_ITE"),  QStringLiteral("CM_DAT_PROC"),
    QStringLiteral("CM_NOS_NUM"),   QStringLiteral("CM_USO_BCO"),     QStringLiteral("CM_CAR_TEI"),  QStringLiteral("CM_ESP_CIE"),
    QStringLiteral("CM_VAL_DOC"),   QStringLiteral("CM_LINHA1"),      QStringLiteral("CM_LINHA2"),   QStringLiteral("CM_LINHA3"),
    QStringLiteral("CM_LINHA4"),    QStringLiteral("CM_LINHA5"),      QStringLiteral("CM_NOM_SAC"),  QStringLiteral("CM_END_SAC"),
    QStringLiteral("CM_CID_SAC"),   QStringLiteral("CM_CPF_SAC"),     QStringLiteral("CM_COD_BAR"),  QStringLiteral("CM_LINHA_EDT"),
};

using TRow = QVariantHash;

// The payer's street, number and complement, then the district.
QString enderecoPagador(const TZvSacado& p)
{
    QString e = p.Logradouro.trimmed();
    if (!p.Numero.trimmed().isEmpty())
        e += QStringLiteral(", ") + p.Numero.trimmed();
    if (!p.Complemento.trimmed().isEmpty())
        e += QLatin1Char(' ') + p.Complemento.trimmed();
    if (!p.Bairro.trimmed().isEmpty())
        e += QStringLiteral(" - ") + p.Bairro.trimmed();
    return e;
}
// A CPF or CNPJ of its whole digits (an alphanumeric CNPJ with its letters) with its punctuation;
// another text as it is.
QString cpfCnpj(const QString& sDoc)
{
    const QString d = Texto::LimpaString(sDoc.trimmed());
    return (Texto::SoDigitos(d) && d.size() == 11) || Texto::DigitosCnpj(d) ? Texto::ColocaMascaraCPFCNPJ(d) : sDoc.trimmed();
}

QString t(const TRow& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }
QString data(const TRow& r, const char* c) { return r.value(QString::fromLatin1(c)).toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Millimetres to the device's pixels.
struct TMm {
    double f;
    QRectF r(double x, double y, double w, double h) const { return QRectF(x * f, y * f, w * f, h * f); }
};

void caixa(QPainter& p, const TMm& mm, double x, double y, double w, double h, const QString& sTitulo, const QStringList& valores,
           bool bNegrito = false)
{
    p.setPen(QPen(Qt::black, 0.2 * mm.f));
    p.drawRect(mm.r(x, y, w, h));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(int(2.0 * mm.f));
    p.setFont(f);
    p.drawText(mm.r(x + 0.8, y + 0.3, w - 1.6, 2.6), Qt::AlignLeft | Qt::AlignTop, sTitulo);
    f.setPixelSize(int(2.8 * mm.f));
    f.setBold(bNegrito);
    p.setFont(f);
    for (int i = 0; i < valores.size(); ++i)
        p.drawText(mm.r(x + 0.8, y + 2.8 + i * 3.3, w - 1.6, 3.3), Qt::AlignLeft | Qt::AlignVCenter, valores[i]);
}

// The bars of the Interleaved 2 of 5 symbol, each module 0,254 mm, 13 mm high.
void barras(QPainter& p, const TMm& mm, double x, double y, const QString& sCodigo)
{
    const QImage img = CodigoBarras::Itf(sCodigo, 1, 4);
    if (img.isNull())
        return;
    const double modulo = 0.254;
    int ini = -1;
    for (int col = 0; col <= img.width(); ++col) {
        const bool preto = col < img.width() && qGray(img.pixel(col, img.height() / 2)) < 128;
        if (preto && ini < 0)
            ini = col;
        if (!preto && ini >= 0) {
            p.fillRect(mm.r(x + ini * modulo, y, (col - ini) * modulo, 13.0), Qt::black);
            ini = -1;
        }
    }
}

void parte(QPainter& p, const TMm& mm, const TRow& r, double y, bool bFicha)
{
    const double x = 10, w = 190;
    QFont f(QStringLiteral("Arial"));
    const QString logo = Instalacao::Arquivo(t(r, "CM_BCO_NUM").left(3) + QStringLiteral(".bmp"));
    if (QFileInfo::exists(logo))
        p.drawImage(mm.r(x, y, 38, 9), QImage(logo));
    f.setPixelSize(int(4.5 * mm.f));
    f.setBold(true);
    p.setFont(f);
    p.drawText(mm.r(x + 40, y, 22, 9), Qt::AlignCenter, t(r, "CM_BCO_NUM"));
    f.setPixelSize(int(bFicha ? 3.6 * mm.f : 3.4 * mm.f));
    p.setFont(f);
    p.drawText(mm.r(x + 64, y, w - 64, 9), Qt::AlignRight | Qt::AlignVCenter,
               bFicha ? t(r, "CM_LINHA_EDT") : s("Recibo do Sacado"));
    y += 9;
    caixa(p, mm, x, y, 140, 8, s("Local de Pagamento"), {t(r, "CM_LOCAL_PGT")});
    caixa(p, mm, x + 140, y, 50, 8, s("Vencimento"), {data(r, "CM_DAT_VENC")}, true);
    y += 8;
    caixa(p, mm, x, y, 110, 11, s("Beneficiário"), {t(r, "CM_CED_RAZ"), t(r, "CM_END_CED")});
    caixa(p, mm, x + 110, y, 30, 11, s("CPF / CNPJ"), {t(r, "CM_CED_CNPJ")});
    caixa(p, mm, x + 140, y, 50, 11, s("Agência / Código Beneficíario"), {t(r, "CM_AGE_COD_CED")});
    y += 11;
    caixa(p, mm, x, y, 28, 8, s("Data do Documento"), {data(r, "CM_DAT_DOC")});
    caixa(p, mm, x + 28, y, 35, 8, s("Número do Documento"), {t(r, "CM_NUM_DOC")});
    caixa(p, mm, x + 63, y, 20, 8, s("Espécie Doc"), {t(r, "CM_ESP_CIE_DOC")});
    caixa(p, mm, x + 83, y, 15, 8, s("Aceite"), {t(r, "CM_ACE_ITE")});
    caixa(p, mm, x + 98, y, 42, 8, s("Data do Processamento"), {data(r, "CM_DAT_PROC")});
    caixa(p, mm, x + 140, y, 50, 8, s("Nosso Número"), {t(r, "CM_NOS_NUM")});
    y += 8;
    caixa(p, mm, x, y, 28, 8, s("Uso do Banco"), {t(r, "CM_USO_BCO")});
    caixa(p, mm, x + 28, y, 20, 8, s("Carteira"), {t(r, "CM_CAR_TEI")});
    caixa(p, mm, x + 48, y, 15, 8, s("Espécie"), {t(r, "CM_ESP_CIE")});
    caixa(p, mm, x + 63, y, 35, 8, s("Quantidade"), {});
    caixa(p, mm, x + 98, y, 42, 8, s("X Valor"), {});
    caixa(p, mm, x + 140, y, 50, 8, s("( - ) Valor do Documento"),
          {Texto::FormatFloat(QStringLiteral("#,##0.00"), r.value(QStringLiteral("CM_VAL_DOC")).toDouble())}, true);
    y += 8;
    caixa(p, mm, x, y, 140, 21,
          s("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário)"),
          {t(r, "CM_LINHA1"), t(r, "CM_LINHA2"), t(r, "CM_LINHA3"), t(r, "CM_LINHA4"), t(r, "CM_LINHA5")});
    caixa(p, mm, x + 140, y, 50, 7, s("( - ) Desconto / Abatimento"), {});
    caixa(p, mm, x + 140, y + 7, 50, 7, s("( + ) Mora / Multa"), {});
    caixa(p, mm, x + 140, y + 14, 50, 7, s("( - ) Valor Cobrado"), {});
    y += 21;
    caixa(p, mm, x, y, 140, 13, s("Pagador:"), {t(r, "CM_NOM_SAC"), t(r, "CM_END_SAC"), t(r, "CM_CID_SAC")});
    caixa(p, mm, x + 140, y, 50, 13, s("CPF / CNPJ"), {t(r, "CM_CPF_SAC")});
    y += 13;
    f.setBold(false);
    f.setPixelSize(int(2.2 * mm.f));
    p.setFont(f);
    p.drawText(mm.r(x, y + 0.5, 60, 3), Qt::AlignLeft, s("Código de Baixa"));
    if (bFicha) {
        p.drawText(mm.r(x + 100, y + 0.5, 90, 3), Qt::AlignRight, s("Autenticação Mecânica - Ficha de Compensação"));
        p.drawText(mm.r(x + 130, y + 9, 60, 3), Qt::AlignRight, s("ZAVOR INFORMATICA LTDA."));
    } else {
        p.drawText(mm.r(x, y + 4, 130, 3), Qt::AlignLeft, s("Recebimento através do cheque número") + QStringLiteral("  ") + s("do banco"));
        p.drawText(mm.r(x, y + 7, 130, 3), Qt::AlignLeft,
                   s("Esta quitação só terá validade após o pagamento do cheque pelo") + QLatin1Char(' ') + s("banco sacado."));
        p.drawText(mm.r(x + 130, y + 4, 60, 3), Qt::AlignRight, s("Autenticação Mecânica"));
    }
}

} // namespace slips_impressao

TFrmDMGeraBoleto::~TFrmDMGeraBoleto()
{
    if (m_sLote.isEmpty())
        return;
    try {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ?"), {m_sLote});
    } catch (const TErroBanco&) {
        // a batch left behind is anybody's to ignore: its key is never drawn again
    }
}

int TFrmDMGeraBoleto::CarregaDados()
{
    if (!DadosBoleto || DadosBoleto->ListadeBoletos.Count() == 0)
        throw TErroBoleto(s("Lista de Boletos está vazia"));
    TDUDuRozide& b = *DadosBoleto;
    TUnitOfWork u(m_p.DBAUTO());
    if (!m_sLote.isEmpty())
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ?"), {m_sLote});
    m_sLote = m_p.sNomePC.left(15) + QLatin1Char('-') +
              Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT NEXT VALUE FOR GEN_LOTE_IMP_BLT FROM RDB$DATABASE")).toString();
    const QDateTime agora = m_p.DataHoraServidor();
    const QStringList mora = sMora.trimmed().isEmpty() ? QStringList() : sMora.split(QLatin1Char(';'));
    const QString sql = QStringLiteral("INSERT INTO TAB_IMP_BLT (CM_COD_IMP_BLT, CM_NOS_NUM_PAI, %1) VALUES (?, ?%2)")
                            .arg(slips_impressao::kColunasImpressao.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(slips_impressao::kColunasImpressao.size())));
    const int dv = b.Banco.Digito();
    const QString sBanco = QString::number(b.Banco.Numero()).rightJustified(3, QLatin1Char('0')) + QLatin1Char('-') +
                           (dv >= 10 ? QStringLiteral("X") : QString::number(dv));
    const TZvCedente& c = b.Cedente;
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
        const TZvTitulo& ti = b.ListadeBoletos[i];
        const QString cb = b.Banco.MontarCodigoBarras(ti);
        QString l4 = ti.Mensagem.value(3);
        if (!mora.isEmpty())
            l4 += QLatin1Char(' ') + (i < mora.size() && !mora[i].trimmed().isEmpty() ? mora[i].trimmed() : QStringLiteral("0"));
        const QVariantList v{
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT NEXT VALUE FOR GEN_COD_IMP_BLT FROM RDB$DATABASE")),
            m_sLote,
            sBanco,
            ti.LocalPagamento.left(150),
            ti.Vencimento,
            c.Nome.left(100),
            c.CNPJCPF().left(20),
            (c.Logradouro + QStringLiteral(", ") + c.NumeroRes + QStringLiteral(" - ") + c.Bairro + QStringLiteral("  ") + c.Cidade +
             QStringLiteral(" - ") + c.UF + QStringLiteral("  ") + c.CEP)
                .left(300),
            b.Banco.MontarCampoCodigoCedente(ti).left(50),
            ti.DataDocumento,
            ti.NumeroDocumento.left(30),
            ti.EspecieDoc.left(10),
            ti.Aceite == TZvAceiteTitulo::atNao ? QStringLiteral("N") : QStringLiteral("S"),
            agora,
            b.Banco.MontarCampoNossoNumero(ti).left(30),
            ti.UsoBanco.left(20),
            ti.Carteira().left(20),
            QStringLiteral("R$"),
            ti.ValorDocumento.Reais(),
            ti.Mensagem.value(0).left(100),
            ti.Mensagem.value(1).left(100),
            ti.Mensagem.value(2).left(100),
            l4.left(100),
            ti.Mensagem.value(4).left(100),
            ti.Sacado.NomeSacado.left(100),
            slips_impressao::enderecoPagador(ti.Sacado).left(200),
            (ti.Sacado.CEP + QLatin1Char(' ') + ti.Sacado.Cidade + QLatin1Char(' ') + ti.Sacado.UF).left(200),
            slips_impressao::cpfCnpj(ti.Sacado.CNPJCPF).left(30),
            cb,
            b.Banco.MontarLinhaDigitavel(cb, ti),
        };
        Sql::Consulta(m_p.DBAUTO(), sql, v);
    }
    u.Confirma();
    return b.ListadeBoletos.Count();
}

bool TFrmDMGeraBoleto::Desenha(QPagedPaintDevice& d)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT * FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ? ORDER BY CM_COD_IMP_BLT"), {m_sLote});
    QList<slips_impressao::TRow> linhas;
    while (q.next()) {
        slips_impressao::TRow r;
        for (int i = 0; i < q.record().count(); ++i)
            r.insert(q.record().fieldName(i).toUpper(), q.value(i));
        linhas << r;
    }
    QPainter p;
    if (!TRelatorio::IniciaA4Retrato(d, p))
        return false;
    const slips_impressao::TMm mm{d.logicalDpiX() / 25.4};
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0 && !d.newPage())
            return false;
        slips_impressao::parte(p, mm, linhas[i], 8, false);
        p.setPen(QPen(Qt::black, 0.2 * mm.f, Qt::DotLine));
        p.drawLine(QPointF(5 * mm.f, 103 * mm.f), QPointF(205 * mm.f, 103 * mm.f));
        slips_impressao::parte(p, mm, linhas[i], 107, true);
        slips_impressao::barras(p, mm, 11.66, 193.8, slips_impressao::t(linhas[i], "CM_COD_BAR"));
    }
    return p.end();
}

bool TFrmDMGeraBoleto::Imprimir(QWidget* pai)
{
    CarregaDados();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(s("Boleto"));
    return TRelatorio::VisualizaPaginas(impressora, s("Geração de Boleto"), [this](QPagedPaintDevice& d) { return Desenha(d); }, pai);
}

bool TFrmDMGeraBoleto::GerarPDF(const QString& sCaminho, QString& erro)
{
    QString caminho = sCaminho.trimmed();
    if (!caminho.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".PDF");
    if (QFile::exists(caminho) &&
        !m_p.Mensagens().Pergunta(s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"), kPergunta)) {
        erro = s("O arquivo não foi substituído.");
        return false;
    }
    CarregaDados();
    if (!TRelatorio::GravaPDF(caminho, s("Boleto"), [this](QPagedPaintDevice& d) { return Desenha(d); }, erro))
        return false;
    return QFile::exists(caminho);
}
