#include "stock/FrmSelItensNFe.h"

#include "stock/PrepNFeEstoque.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "stock/PaginasNFeCompra.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelItensNFe);

namespace {
enum ColunaSelItens { kColMarcar, kColQtdDev, kColQtdNFe, kColFator, kColPor, kColQtdEntr, kColItem, kColUn, kColDesc,
                      kColCod, kColUnit, kColDesconto };

QTableWidgetItem* celulaSelItens(const QString& t)
{
    auto* i = new QTableWidgetItem(t);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
QString qtdSelItens(double d) { return Texto::FormatFloat(QStringLiteral("#,##0.##"), d); }
} // namespace

TFrmSelItensNFe::TFrmSelItensNFe(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_dev(principal)
{
    setObjectName(QStringLiteral("FrmSelItensNFe"));
    setWindowTitle(s("SELECIONAR ITENS DA NF-e"));
    m_p.LigaPrevineFormHide(this);
    resize(1000, 600);
    Abas = cria<QTabWidget>(this, "Abas");
    auto* pag = new QWidget(Abas);
    Grade = cria<QTableWidget>(pag, "Grade");
    Grade->setColumnCount(12);
    Grade->setHorizontalHeaderLabels({s("Marcar"), s("Qtde.\na Devolver"), s("Qtde.\nna NF-e"), s("Fator"), s("Por"),
                                      s("Qtde.\nEntrada"), s("Nº Item"), s("Un"), s("Descrição"), s("Código"), s("Unitário"),
                                      s("Desconto")});
    Grade->verticalHeader()->hide();
    Grade->setColumnWidth(kColDesc, 260);
    BtnMarcarTodos = CriaBotao(pag, "BtnMarcarTodos", s("Marcar Todos"));
    BtnDesmarcarTodos = CriaBotao(pag, "BtnDesmarcarTodos", s("Desmarcar Todos"));
    BtnConcluir = CriaBotao(pag, "BtnConcluir", s("Concluir"));
    auto* lp = new QVBoxLayout(pag);
    lp->addWidget(Grade, 1);
    auto* lb = new QHBoxLayout;
    lb->addWidget(BtnMarcarTodos);
    lb->addWidget(BtnDesmarcarTodos);
    lb->addStretch(1);
    lb->addWidget(BtnConcluir);
    lp->addLayout(lb);
    Abas->addTab(pag, s("Itens da NF-e"));
    (new QVBoxLayout(this))->addWidget(Abas);
    connect(BtnMarcarTodos, &QPushButton::clicked, this, [this] {
        for (auto& it : m_dev.Itens())
            it.bMarcado = true;
        mostra();
    });
    connect(BtnDesmarcarTodos, &QPushButton::clicked, this, [this] {
        for (auto& it : m_dev.Itens())
            it.bMarcado = false;
        mostra();
    });
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmSelItensNFe::Concluir);
    connect(Grade, &QTableWidget::cellChanged, this, &TFrmSelItensNFe::celulaEditada);
}

void TFrmSelItensNFe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_carregou)
        CarregaXML();
}

bool TFrmSelItensNFe::CarregaXML()
{
    m_carregou = true;
    if (!m_dev.Carrega(iCodEntrada, iCodFor, sXML)) {
        reject();
        return false;
    }
    sChaveNFE = m_dev.NFe().sChave;
    while (Abas->count() > 1)
        Abas->removeTab(1);
    MontaPaginasNFeCompra(Abas, m_dev.NFe());
    mostra();
    return true;
}

void TFrmSelItensNFe::mostra()
{
    m_preenchendo = true;
    const auto& itens = m_dev.Itens();
    Grade->setRowCount(static_cast<int>(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const auto& it = itens[i];
        auto* m = new QTableWidgetItem;
        m->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m->setCheckState(it.bMarcado ? Qt::Checked : Qt::Unchecked);
        Grade->setItem(i, kColMarcar, m);
        Grade->setItem(i, kColQtdDev, new QTableWidgetItem(qtdSelItens(it.dQtdDev)));
        Grade->setItem(i, kColQtdNFe, celulaSelItens(qtdSelItens(it.xml.dQtd)));
        Grade->setItem(i, kColFator, celulaSelItens(it.sFatConv == QLatin1String("M") ? s("Multiplicar") : s("Dividir")));
        Grade->setItem(i, kColPor, celulaSelItens(qtdSelItens(it.dQtdConv)));
        Grade->setItem(i, kColQtdEntr, celulaSelItens(qtdSelItens(it.dQtdEntr)));
        Grade->setItem(i, kColItem, celulaSelItens(QString::number(it.xml.iPosicao)));
        Grade->setItem(i, kColUn, celulaSelItens(it.xml.sUnidade));
        Grade->setItem(i, kColDesc, celulaSelItens(it.xml.sDescricao));
        Grade->setItem(i, kColCod, celulaSelItens(it.xml.sCodProd));
        Grade->setItem(i, kColUnit, celulaSelItens(Texto::FormatFloat(QStringLiteral("#,##0.00"), it.xml.dValUni)));
        Grade->setItem(i, kColDesconto, celulaSelItens(it.xml.iDesconto.Texto()));
    }
    m_preenchendo = false;
}

void TFrmSelItensNFe::celulaEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_dev.Itens().size())
        return;
    auto& it = m_dev.Itens()[linha];
    if (coluna == kColMarcar) {
        it.bMarcado = Grade->item(linha, coluna)->checkState() == Qt::Checked;
    } else if (coluna == kColQtdDev) {
        double d = 0;
        if (!Texto::LeNumero(Grade->item(linha, coluna)->text(), d)) {
            m_p.Mensagens().Aviso(s("Quantidade inválida!"), kAviso);
            mostra();
            return;
        }
        it.dQtdDev = d;
    }
}

void TFrmSelItensNFe::Concluir()
{
    IMensagens& msg = m_p.Mensagens();
    bool algum = false;
    for (const auto& it : m_dev.Itens())
        algum = algum || it.bMarcado;
    if (!algum) {
        msg.Aviso(s("Nenhum item MARCADO."), kAviso);
        return;
    }
    if (!msg.Pergunta(s("Deseja incluir os ITENS marcados?"), kPergunta))
        return;
    const int cod = m_dev.Conclui();
    if (cod < 1)
        return;
    iCodDevGerada = cod;
    accept();
    // The return's document was written with it: the preparation opens on it, over the return
    // window, since this one is done.
    PrepNFeEstoque::Prepara(m_p, parentWidget(), PrepNFeEstoque::TFonte::Devolucao, cod);
}
