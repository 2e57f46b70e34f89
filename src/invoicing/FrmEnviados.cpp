// The lists of documents sent to the cash and to the portfolio.
#include "invoicing/FrmEnviados.h"

#include "pickers/FrmLoccli.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEnviadosCaixa);
REGISTRA_JANELA(TFrmEnviadosCarteira);

TFrmEnviadosLista::TFrmEnviadosLista(TDMPrincipal& principal, QWidget* parent, bool bCarteira)
    : QDialog(parent), m_p(principal), m_lista(principal, bCarteira)
{
    setObjectName(bCarteira ? QStringLiteral("FrmEnviadosCarteira") : QStringLiteral("FrmEnviadosCaixa"));
    setWindowTitle(bCarteira ? s("RELAÇÃO DE ENVIADOS PARA CARTEIRA") : s("RELAÇÃO DE ENVIADOS AO CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_p.LigaPrevineFormHide(this);

    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtCnpj = CriaSomenteLeitura(this, "EdtCnpj");
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(new QLabel(s("Cliente"), this));
    cliente->addWidget(EdtCliente, 3);
    cliente->addWidget(new QLabel(s("CPF / CNPJ"), this));
    cliente->addWidget(EdtCnpj, 1);

    const QStringList titulos = bCarteira ? QStringList{s("Marcado"), s("Origem"), s("Número"), s("Data"), s("Valor Total"),
                                                        s("Informação adicional")}
                                          : QStringList{s("Marcado"), s("Origem"), s("Número"), s("Valor Total"),
                                                        s("Informação adicional")};
    m_modelo = new QStandardItemModel(0, titulos.size(), this);
    m_modelo->setHorizontalHeaderLabels(titulos);
    GridEnviados = Localizador::Grade(this, "GridEnviados", m_modelo);
    GridEnviados->setSelectionMode(QAbstractItemView::NoSelection);
    GridEnviados->horizontalHeader()->setStretchLastSection(true);

    BtnMarcarTodos = cria<QPushButton>(this, "BtnMarcarTodos");
    BtnMarcarTodos->setText(s("Marcar Todos"));
    BtnDesmarcarTodos = cria<QPushButton>(this, "BtnDesmarcarTodos");
    BtnDesmarcarTodos->setText(s("Desmarcar Todos"));
    BtnIncluir = cria<QPushButton>(this, "BtnIncluir");
    BtnIncluir->setText(bCarteira ? s("Adicionar marcados na Fatura") : s("Incluir marcados"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnMarcarTodos);
    botoes->addWidget(BtnDesmarcarTodos);
    botoes->addStretch();
    if (bCarteira) {
        EdtTotalSelecionado = CriaSomenteLeitura(this, "EdtTotalSelecionado", true);
        EdtTotalCarteira = CriaSomenteLeitura(this, "EdtTotalCarteira", true);
        EdtTotalSelecionado->setText(s("0,00"));
        EdtTotalCarteira->setText(s("0,00"));
        botoes->addWidget(new QLabel(s("Total Selecionado R$:"), this));
        botoes->addWidget(EdtTotalSelecionado);
        botoes->addWidget(new QLabel(s("Total em carteira R$:"), this));
        botoes->addWidget(EdtTotalCarteira);
    }
    botoes->addWidget(BtnIncluir);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cliente);
    layout->addWidget(GridEnviados, 1);
    layout->addLayout(botoes);

    connect(BtnMarcarTodos, &QPushButton::clicked, this, &TFrmEnviadosLista::BtnMarcarTodosClick);
    connect(BtnDesmarcarTodos, &QPushButton::clicked, this, &TFrmEnviadosLista::BtnDesmarcarTodosClick);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmEnviadosLista::BtnIncluirClick);
    connect(m_modelo, &QStandardItemModel::itemChanged, this, [this] { mostraSelecionado(); });
    connect(GridEnviados, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.column() != 0)
            Marca(i.row(), !Marcados().contains(i.row()));
    });
    resize(900, 480);
}

void TFrmEnviadosLista::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (bEscolhe)
        BtnIncluir->setText(s("Receber marcados"));
    TentaCadastro(m_p, [this] {
        m_lista.Abre(iCodcli);
        if (EdtTotalCarteira)
            EdtTotalCarteira->setText(m_lista.TotalCarteira(iCodcli).Texto());
    });
    EdtCliente->setText(m_lista.sCliente);
    EdtCnpj->setText(Texto::ColocaMascaraCPFCNPJ(m_lista.sCnpj));
    for (const TEnviado& l : m_lista.Linhas) {
        auto* marca = new QStandardItem;
        marca->setCheckable(true);
        marca->setEditable(false);
        QList<QStandardItem*> linha{marca, new QStandardItem(l.doc.sTipo), new QStandardItem(l.doc.sNumero)};
        if (m_lista.bCarteira)
            linha << new QStandardItem(l.data.toString(QStringLiteral("dd/MM/yyyy")));
        auto* valor = new QStandardItem(l.doc.iValor.Texto());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha << valor << new QStandardItem(l.sComplemento);
        for (int i = 1; i < linha.size(); ++i)
            linha[i]->setEditable(false);
        m_modelo->appendRow(linha);
    }
}

QSet<int> TFrmEnviadosLista::Marcados() const
{
    QSet<int> r;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i, 0)->checkState() == Qt::Checked)
            r.insert(i);
    return r;
}

void TFrmEnviadosLista::Marca(int iLinha, bool bMarcado)
{
    if (iLinha >= 0 && iLinha < m_modelo->rowCount())
        m_modelo->item(iLinha, 0)->setCheckState(bMarcado ? Qt::Checked : Qt::Unchecked);
}

void TFrmEnviadosLista::mostraSelecionado()
{
    if (EdtTotalSelecionado)
        EdtTotalSelecionado->setText(m_lista.TotalMarcado(Marcados()).Texto());
}

void TFrmEnviadosLista::BtnMarcarTodosClick()
{
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        Marca(i, true);
    if (EdtTotalSelecionado)
        EdtTotalSelecionado->setText(EdtTotalCarteira->text());
}

void TFrmEnviadosLista::BtnDesmarcarTodosClick()
{
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        Marca(i, false);
    if (EdtTotalSelecionado)
        EdtTotalSelecionado->setText(s("0,00"));
}

void TFrmEnviadosLista::BtnIncluirClick()
{
    if (bEscolhe) {
        m_escolha = m_lista.Escolhe(Marcados());
        if (!m_escolha.isEmpty())
            accept();
        return;
    }
    bool ok = false;
    TentaCadastro(m_p, [this, &ok] { ok = m_lista.Adiciona(iCodFatura, Marcados()); });
    if (ok)
        accept();
}
