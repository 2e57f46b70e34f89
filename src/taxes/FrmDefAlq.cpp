#include "taxes/FrmDefAlq.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDefAlq);

// The list's first column is the product's key, shown as its mark (this station's), and the
// prices as money.
class TModeloMarcasDefAlq : public QIdentityProxyModel {
public:
    TModeloMarcasDefAlq(const TDefAlq& logica, QObject* pai) : QIdentityProxyModel(pai), m_logica(logica) {}
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (i.column() == 0) {
            const int cod = QIdentityProxyModel::data(i, Qt::DisplayRole).toInt();
            if (role == Qt::CheckStateRole)
                return m_logica.Marcado(cod) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return QVariant();
        }
        if ((i.column() == 4 || i.column() == 5) && role == Qt::DisplayRole) {
            const QVariant v = QIdentityProxyModel::data(i, role);
            return v.isNull() ? QVariant() : QVariant(Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble()));
        }
        return QIdentityProxyModel::data(i, role);
    }
    void Atualiza() { emit dataChanged(index(0, 0), index(qMax(0, rowCount() - 1), 0), {Qt::CheckStateRole}); }

private:
    const TDefAlq& m_logica;
};

TFrmDefAlq::TFrmDefAlq(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(s("FrmDefAlq"));
    setWindowTitle(s("DEFINIR ALÍQUOTAS"));
    m_p.LigaPrevineFormHide(this);

    PnlTopo = cria<QWidget>(this, "PnlTopo");
    auto* instrucao = new QLabel(
        s("Selecione os produtos para os quais deseja definir a mesma ALÍQUOTA e clique em: DEFINIR ALÍQUOTA - selecione a "
          "ALÍQUOTA e clique em: APLICAR. DICA: Você pode utilizar a opção: MARCAR TODOS e definir a ALÍQUOTA do seu estoque "
          "inteiro com a ALÍQUOTA predominante, e modificar os produtos com alíquotas diferentes por meio do cadastro de "
          "produtos."),
        PnlTopo);
    instrucao->setWordWrap(true);
    ChkTdos = cria<QCheckBox>(PnlTopo, "ChkTdos");
    ChkTdos->setText(s("Marcar todos"));
    BitBtn1 = CriaBotao(PnlTopo, "BitBtn1", s("Definir alíquota"));
    auto* topo = new QHBoxLayout(PnlTopo);
    topo->addWidget(instrucao, 1);
    topo->addWidget(ChkTdos);
    topo->addWidget(BitBtn1);

    m_qry = new TModeloConsulta(this);
    m_marcas = new TModeloMarcasDefAlq(Logica, this);
    m_marcas->setSourceModel(m_qry);
    auto* grpLista = new QGroupBox(s("LISTA DE PRODUTOS"), this);
    DBGrid1 = CriaGradeLista(grpLista, "DBGrid1", m_marcas);
    (new QVBoxLayout(grpLista))->addWidget(DBGrid1);

    PnlDefAlq = new QGroupBox(s("SELECIONE A ALÍQUOTA"), this);
    PnlDefAlq->setObjectName(s("PnlDefAlq"));
    auto* textoPainel = new QLabel(s("Selecione a alíquota que deseja definir para os produtos selecionados e clique em: APLICAR"),
                                   PnlDefAlq);
    textoPainel->setWordWrap(true);
    CmbAlq = cria<QComboBox>(PnlDefAlq, "CmbAlq");
    BtnAplq = CriaBotao(PnlDefAlq, "BtnAplq", s("Aplicar"));
    cxButton1 = CriaBotao(PnlDefAlq, "cxButton1", s("Fechar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Alíquota ICMS:"), PnlDefAlq));
    linha->addWidget(CmbAlq);
    linha->addWidget(new QLabel(s("%"), PnlDefAlq));
    linha->addStretch(1);
    linha->addWidget(BtnAplq);
    linha->addWidget(cxButton1);
    auto* painel = new QVBoxLayout(PnlDefAlq);
    painel->addWidget(textoPainel);
    painel->addLayout(linha);
    PnlDefAlq->hide();

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PnlTopo);
    lay->addWidget(grpLista, 1);
    lay->addWidget(PnlDefAlq);
    resize(1000, 600);

    connect(ChkTdos, &QCheckBox::clicked, this, &TFrmDefAlq::ChkTdosClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmDefAlq::BitBtn1Click);
    connect(BtnAplq, &QPushButton::clicked, this, &TFrmDefAlq::BtnAplqClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmDefAlq::cxButton1Click);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            MarcaLinha(i.row());
    });
}

void TFrmDefAlq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous() || m_abriu)
        return;
    m_abriu = true;
    if (!Logica.Abre()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    abreLista();
}

void TFrmDefAlq::abreLista()
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.exec(TDefAlq::Consulta());
    m_qry->setQuery(std::move(q));
    const char* titulos[] = {"Marcar",      "Cód Montadora", "Descrição", "Un.",       "Valor compra",
                             "Valor venda", "Grupo",         "SubGrupo",  "Cód. Loja", "Cód. Fabricante"};
    for (int c = 0; c < 10; ++c)
        m_qry->setHeaderData(c, Qt::Horizontal, s(titulos[c]));
}

void TFrmDefAlq::MarcaLinha(int iLinha)
{
    const QVariant cod = m_qry->Campo(iLinha, s("CM_COD_EST"));
    if (cod.isNull())
        return;
    Logica.Marca(cod.toInt(), !Logica.Marcado(cod.toInt()));
    m_marcas->Atualiza();
}

void TFrmDefAlq::ChkTdosClick()
{
    Logica.MarcaTodos(ChkTdos->isChecked());
    m_marcas->Atualiza();
}

void TFrmDefAlq::mostraPainel(bool bMostra)
{
    PnlDefAlq->setVisible(bMostra);
    PnlTopo->setEnabled(!bMostra);
    DBGrid1->setEnabled(!bMostra);
}

void TFrmDefAlq::BitBtn1Click()
{
    if (!Logica.PodeDefinir())
        return;
    mostraPainel(true);
    CmbAlq->clear();
    const auto aliquotas = Logica.LeAliquotas();
    for (const auto& a : aliquotas)
        CmbAlq->addItem(a.sTexto);
    if (aliquotas.isEmpty())
        m_p.Mensagens().Aviso(s("Nenhuma ALÍQUOTA cadastrada. É necessário cadastrar as ALÍQUOTAS através do CADASTRO DE "
                                "PRODUTOS botão [...] ao lado do campo ALÍQUOTA."),
                              kAviso);
    CmbAlq->setCurrentIndex(0);
}

void TFrmDefAlq::BtnAplqClick()
{
    mostraPainel(false);
    Logica.Aplica(CmbAlq->currentIndex());
}

void TFrmDefAlq::cxButton1Click()
{
    mostraPainel(false);
}
