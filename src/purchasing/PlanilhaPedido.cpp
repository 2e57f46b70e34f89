#include "purchasing/PlanilhaPedido.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace PlanilhaPedido {

namespace {

QByteArray u8(const QString& t) { return t.toUtf8(); }

} // namespace

bool Grava(const TPlanilhaPedido& p, const QString& sCaminho, QString& erro)
{
    const QFileInfo destino(sCaminho);
    QDir().mkpath(destino.absolutePath());
    // A name of our own beside the target, renamed over it once the workbook is closed whole.
    QString sTemporario;
    {
        QTemporaryFile t(destino.absolutePath() + QStringLiteral("/.pedido_XXXXXX.xlsx"));
        t.setAutoRemove(false);
        if (!t.open()) {
            erro = QString::fromUtf8("Não foi possível criar o arquivo na pasta ") + destino.absolutePath() + QLatin1Char('.');
            return false;
        }
        sTemporario = t.fileName();
    }
    const QByteArray nome = QFile::encodeName(sTemporario);
    lxw_workbook* wb = workbook_new(nome.constData());
    if (!wb) {
        QFile::remove(sTemporario);
        erro = QString::fromUtf8("Não foi possível criar a planilha.");
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* titulo = workbook_add_format(wb);
    format_set_bold(titulo);
    format_set_align(titulo, LXW_ALIGN_CENTER);
    lxw_format* rotulo = workbook_add_format(wb);
    format_set_bold(rotulo);

    auto texto = [ws](int lin, int col, const QString& t, lxw_format* f = nullptr) {
        worksheet_write_string(ws, lxw_row_t(lin - 1), lxw_col_t(col), u8(t).constData(), f);
    };
    auto junta = [ws](int l1, int c1, int l2, int c2, const QString& t, lxw_format* f = nullptr) {
        worksheet_merge_range(ws, lxw_row_t(l1 - 1), lxw_col_t(c1), lxw_row_t(l2 - 1), lxw_col_t(c2), u8(t).constData(), f);
    };
    enum { A, B, C, D, E, F, G, H };
    const QString data = QStringLiteral("dd/MM/yyyy");

    junta(1, A, 1, G, QStringLiteral("EMPRESA"), titulo);
    junta(2, A, 2, C, QString::fromUtf8("RAZÃO SOCIAL"), rotulo);
    junta(2, D, 2, E, QStringLiteral("CNPJ"), rotulo);
    texto(2, F, QStringLiteral("TELEFONE"), rotulo);
    texto(2, G, QStringLiteral("E-MAIL"), rotulo);
    junta(3, A, 3, C, p.sEmpresa);
    junta(3, D, 3, E, p.sCnpj);
    texto(3, F, p.sTelefones);
    texto(3, G, p.sEmail);
    junta(4, A, 4, C, QString());
    junta(4, D, 4, E, QString());

    junta(5, A, 5, G, QStringLiteral("FORNECEDOR"), titulo);
    junta(6, A, 6, B, QString::fromUtf8("RAZÃO SOCIAL"), rotulo);
    junta(6, C, 6, D, QStringLiteral("FANTASIA"), rotulo);
    texto(6, F, QStringLiteral("TELEFONE"), rotulo);
    texto(6, G, QStringLiteral("EMAIL"), rotulo);
    junta(7, A, 7, B, p.sFornecedor);
    junta(7, C, 7, E, p.sFantasia);
    texto(7, F, p.sTelFor);
    texto(7, G, p.sEmailFor);
    junta(8, A, 8, B, QString());
    junta(8, C, 8, E, QString());

    junta(9, A, 9, G, QStringLiteral("PEDIDO"), titulo);
    junta(10, A, 10, B, QString::fromUtf8("NÚMERO DO PEDIDO"), rotulo);
    junta(10, C, 10, D, QStringLiteral("DATA PEDIDO"), rotulo);
    texto(10, F, QString::fromUtf8("DATA PREVISÃO"), rotulo);
    texto(10, G, QStringLiteral("TOTAL R$"), rotulo);
    junta(11, A, 11, B, QString());
    junta(11, C, 11, E, p.dDatPed.toString(data));
    texto(11, F, p.dDatPrev.isValid() ? p.dDatPrev.toString(data) : QString::fromUtf8("SEM PREVISÃO"));
    const int iUltima = 14 + int(p.itens.size());
    // Over the rows written, however many: a fixed range would leave the later items out.
    const QString soma = p.itens.isEmpty() ? QStringLiteral("=0") : QStringLiteral("=SUM(G15:G%1)").arg(iUltima);
    worksheet_write_formula(ws, 10, G, u8(soma).constData(), nullptr);
    junta(12, A, 12, B, QString());
    junta(12, C, 12, E, QString());

    junta(13, A, 13, H, QStringLiteral("ITENS DO PEDIDO"), titulo);
    const QStringList cab = {QString::fromUtf8("DESCRIÇÃO"), QStringLiteral("UN."),        QString::fromUtf8("CÓD. FAB."),
                             QString::fromUtf8("CÓD. LOJA"),  QStringLiteral("QTDE."),      QString::fromUtf8("UNITÁRIO R$"),
                             QStringLiteral("TOTAL R$"),      QStringLiteral("FABRICANTE")};
    for (int c = 0; c < cab.size(); ++c)
        texto(14, c, c == D && !p.sTituloExtra.isEmpty() ? p.sTituloExtra : cab[c], rotulo);
    int lin = 15;
    for (const TPlanilhaPedido::TItem& i : p.itens) {
        texto(lin, A, i.sDescricao);
        texto(lin, B, i.sUnidade);
        texto(lin, C, i.sCodPec);
        if (p.bColunasControle) {
            texto(lin, D, i.sExtra);
            texto(lin, H, i.sFabricante);
        }
        worksheet_write_number(ws, lxw_row_t(lin - 1), E, i.dQtd, nullptr);
        worksheet_write_formula(ws, lxw_row_t(lin - 1), G, u8(QStringLiteral("=E%1*F%1").arg(lin)).constData(), nullptr);
        ++lin;
    }
    worksheet_set_column(ws, A, A, 40, nullptr);
    worksheet_set_column(ws, B, H, 14, nullptr);

    if (workbook_close(wb) != LXW_NO_ERROR) {
        QFile::remove(sTemporario);
        erro = QString::fromUtf8("Não foi possível gravar a planilha.");
        return false;
    }
    QFile::remove(sCaminho);
    if (!QFile::rename(sTemporario, sCaminho)) {
        QFile::remove(sTemporario);
        erro = QString::fromUtf8("Não foi possível gravar o arquivo ") + sCaminho + QLatin1Char('.');
        return false;
    }
    return true;
}

} // namespace PlanilhaPedido
