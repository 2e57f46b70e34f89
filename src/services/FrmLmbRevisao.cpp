#include "services/FrmLmbRevisao.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

REGISTRA_JANELA(TFrmLmbRevisao);

TFrmLmbRevisao::TFrmLmbRevisao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmLmbRevisao"));
    setWindowTitle(s("LEMBRETE DE REVISÕES"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* filtro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QHBoxLayout(filtro);
    RadTodos = cria<QRadioButton>(filtro, "RadTodos");
    RadTodos->setText(s("Todos"));
    RadHojeAtrasados = cria<QRadioButton>(filtro, "RadHojeAtrasados");
    RadHojeAtrasados->setText(s("Hoje e Atrasados"));
    RadHoje = cria<QRadioButton>(filtro, "RadHoje");
    RadHoje->setText(s("Hoje"));
    RadAtrasados = cria<QRadioButton>(filtro, "RadAtrasados");
    RadAtrasados->setText(s("Atrasados"));
    RadFuturos = cria<QRadioButton>(filtro, "RadFuturos");
    RadFuturos->setText(s("Futuros"));
    RadHojeAtrasados->setChecked(true);
    for (QRadioButton* r : {RadTodos, RadHojeAtrasados, RadHoje, RadAtrasados, RadFuturos}) {
        lf->addWidget(r);
        connect(r, &QRadioButton::released, this, &TFrmLmbRevisao::Filtra);
    }
    topo->addWidget(filtro);

    auto* cliente = new QGroupBox(s("CLIENTE"), this);
    auto* lc = new QHBoxLayout(cliente);
    EdtCli = CriaSomenteLeitura(cliente, "EdtCli");
    EdtCli->setText(s("TODOS"));
    EdtCli->setMinimumWidth(200);
    BtnLocCli = CriaBotao(cliente, "BtnLocCli", s("..."));
    BtnLocCli->setToolTip(s("Localizar cliente"));
    BtnTodos = CriaBotao(cliente, "BtnTodos", s("Todos"));
    lc->addWidget(EdtCli, 1);
    lc->addWidget(BtnLocCli);
    lc->addWidget(BtnTodos);
    topo->addWidget(cliente, 1);

    auto* placa = new QGroupBox(s("PLACA"), this);
    auto* lp = new QHBoxLayout(placa);
    EdtPlaca = cria<QLineEdit>(placa, "EdtPlaca");
    EdtPlaca->setValidator(new TValidadorMaiusculas(EdtPlaca));
    EdtPlaca->setToolTip(s("<enter>"));
    EdtPlaca->setMaxLength(15);
    lp->addWidget(EdtPlaca);
    topo->addWidget(placa);
    lay->addLayout(topo);

    auto* acoes = new QGroupBox(s("COM SELECIONADO"), this);
    auto* la = new QHBoxLayout(acoes);
    BtnEmail = CriaBotao(acoes, "BtnEmail", s("Enviar por e-mail"));
    BtnRevisado = CriaBotao(acoes, "BtnRevisado", s("Marcar como revisado"));
    BtnAdiar = CriaBotao(acoes, "BtnAdiar", s("Adiar"));
    la->addWidget(BtnEmail);
    la->addWidget(BtnRevisado);
    la->addWidget(BtnAdiar);
    la->addStretch();
    lay->addWidget(acoes);

    DBGrid1 = CriaGradeLeitura(this, "DBGrid1",
                               {s("Cto."), s("Cliente"), s("Veículo"), s("Placa"), s("Código"), s("Descrição"), s("OS Número"),
                                s("OS Saída"), s("Lembrar em(dias)"), s("Lembrete")});
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setStyleSheet(s("QTableView { alternate-background-color: rgb(192, 220, 192); }"));
    lay->addWidget(DBGrid1, 1);
    GrdFones = CriaGradeLeitura(this, "GrdFones", TLmbRevisao::TitulosTelefones());
    GrdFones->setRowCount(1);
    GrdFones->setFixedHeight(GrdFones->horizontalHeader()->sizeHint().height() + GrdFones->verticalHeader()->defaultSectionSize() + 4);
    lay->addWidget(GrdFones);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrmLmbRevisao::mostraFones);

    BtnCSV = CriaBotao(this, "BtnCSV", s("Salvar em CSV"));
    lay->addWidget(BtnCSV, 0, Qt::AlignLeft);

    connect(BtnLocCli, &QPushButton::clicked, this, &TFrmLmbRevisao::BtnLocCliClick);
    connect(BtnTodos, &QPushButton::clicked, this, &TFrmLmbRevisao::BtnTodosClick);
    connect(EdtPlaca, &QLineEdit::returnPressed, this, &TFrmLmbRevisao::Filtra);
    connect(BtnEmail, &QPushButton::clicked, this, &TFrmLmbRevisao::BtnEmailClick);
    connect(BtnRevisado, &QPushButton::clicked, this, &TFrmLmbRevisao::BtnRevisadoClick);
    connect(BtnAdiar, &QPushButton::clicked, this, &TFrmLmbRevisao::BtnAdiarClick);
    connect(BtnCSV, &QPushButton::clicked, this, &TFrmLmbRevisao::BtnCSVClick);
    m_p.LigaPrevineFormHide(this);
    resize(1000, 600);
    Filtra();
}

void TFrmLmbRevisao::Filtra()
{
    TLmbRevisao::TFiltro f;
    f.periodo = RadTodos->isChecked()       ? TLmbRevisao::TPeriodo::Todos
                : RadHoje->isChecked()      ? TLmbRevisao::TPeriodo::Hoje
                : RadAtrasados->isChecked() ? TLmbRevisao::TPeriodo::Atrasados
                : RadFuturos->isChecked()   ? TLmbRevisao::TPeriodo::Futuros
                                            : TLmbRevisao::TPeriodo::HojeEAtrasados;
    f.iCodCli = EdtCli->text().trimmed() == s("TODOS") ? -1 : iCodCli;
    f.sPlaca = EdtPlaca->text();
    try {
        f.hoje = m_p.DataServidor();
        m_lista = m_logica.Lista(f);
    } catch (const TErroBanco& e) {
        m_lista.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DBGrid1->setRowCount(m_lista.size());
    for (int r = 0; r < m_lista.size(); ++r) {
        const TLmbRevisao::TLembrete& l = m_lista.at(r);
        const QStringList textos = {QString::number(l.iCodCli), l.sRazSoc, l.sVeiculo, l.sPlaca, l.sCodigo, l.sDescricao,
                                    QString::number(l.iNumOs), l.datSai.toString(s("dd/MM/yyyy")), QString::number(l.iDias),
                                    l.datLmb.toString(s("dd/MM/yyyy"))};
        for (int c = 0; c < textos.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    if (!m_lista.isEmpty())
        DBGrid1->setCurrentCell(0, 1);
    mostraFones();
}

void TFrmLmbRevisao::mostraFones()
{
    TLmbRevisao::TLembrete l;
    QStringList fones;
    try {
        if (Atual(l))
            fones = m_logica.Telefones(l.iCodCli);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    for (int c = 0; c < GrdFones->columnCount(); ++c)
        GrdFones->setItem(0, c, new QTableWidgetItem(fones.value(c)));
}

bool TFrmLmbRevisao::Atual(TLmbRevisao::TLembrete& l) const
{
    const int r = DBGrid1->currentRow();
    if (m_lista.isEmpty())
        return false;
    l = m_lista.at(r >= 0 && r < m_lista.size() ? r : 0);
    return true;
}

bool TFrmLmbRevisao::selecionado(TLmbRevisao::TLembrete& l)
{
    if (Atual(l))
        return true;
    m_p.Mensagens().Aviso(s("Nenhuma revisão selecionada."), s("Aviso"));
    return false;
}

void TFrmLmbRevisao::BtnLocCliClick()
{
    // Closed without a choice: every customer again.
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, false);
    iCodCli = c ? c->iCodCli : -1;
    QString nome;
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
        if (iCodCli > 0 && q.next())
            nome = q.value(0).toString().trimmed();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    EdtCli->setText(nome.isEmpty() ? s("TODOS") : nome);
    if (nome.isEmpty())
        iCodCli = -1;
    Filtra();
}

void TFrmLmbRevisao::BtnTodosClick()
{
    iCodCli = -1;
    EdtCli->setText(s("TODOS"));
    Filtra();
}

void TFrmLmbRevisao::BtnEmailClick()
{
    TLmbRevisao::TLembrete l;
    if (!selecionado(l))
        return;
    try {
        m_logica.EnviaEmail(l, this);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmLmbRevisao::BtnRevisadoClick()
{
    TLmbRevisao::TLembrete l;
    if (!selecionado(l))
        return;
    try {
        m_logica.MarcaRevisado(l);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Filtra();
}

void TFrmLmbRevisao::BtnAdiarClick()
{
    TLmbRevisao::TLembrete l;
    if (!selecionado(l))
        return;
    Janelas::AbreModal(s("TFrmAdiaRev"), m_p, this, {{"iCodPK", l.iCodPK}, {"bSv", l.Servico()}});
    Filtra();
}

void TFrmLmbRevisao::BtnCSVClick()
{
    Texto::GeraCSV(*DBGrid1->model(), m_p.Mensagens(), this);
}
