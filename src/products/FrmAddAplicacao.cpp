/*
 * Builds in memory the vehicles that one product or kit fits and hands them over to be stored when
 * the user confirms. The first showing reads the owner, the makers, the specifications and the
 * latest model year; confirming a maker then creates Aplicacao and opens the model and version
 * boxes. Aplicacao holds the maker, its models and their versions, and the two lists on screen
 * mirror it, with each item's code under Qt::UserRole. Ticks and years stay in the widgets until
 * BtnConcluirClick reads them. A model must be current in its list before a version can be added
 * to it.
 */
#include "products/FrmAddAplicacao.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddAplicacao);

namespace {

// Refills the box with the placeholder first, so position 0 is SELECIONE with code -1 and real
// entries start at 1. The two add buttons rely on this when they refuse position 0. An empty list
// leaves the placeholder alone.
void encheFrmAddAplicacao(QComboBox* cmb, const AplicacoesVeiculo::TItens& itens)
{
    cmb->clear();
    cmb->addItem(s("SELECIONE"), -1);
    for (const auto& [codigo, nome] : itens)
        cmb->addItem(nome, codigo);
}

// The item whose text the box shows, -1 when the text is none of its items.
int itemFrmAddAplicacao(const QComboBox* cmb)
{
    // The box is editable, so its current index can still name an earlier pick while other text
    // stands in the field; the text decides. The match is whole and case-sensitive: with an item
    // GOL, the text GOL finds it, while GO or gol gives -1 and leads to the caller's notice.
    return cmb->findText(cmb->currentText(), Qt::MatchExactly);
}

QList<int> marcadosFrmAddAplicacao(const QListWidget* l)
{
    QList<int> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            r << l->item(i)->data(Qt::UserRole).toInt();
    return r;
}

} // namespace

// Builds the widgets and wires the signals but reads no data: iCodPK and bKit still have their
// defaults while the constructor runs, so whatever depends on them waits for showEvent.
TFrmAddAplicacao::TFrmAddAplicacao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmAddAplicacao"));
    setWindowTitle(s("ADICIONAR APLICAÇÃO"));
    GrpDono = cria<QGroupBox>(this, "GrpDono");
    GrpDono->setTitle(s("PRODUTO"));
    (EdtDono = cria<QLineEdit>(GrpDono, "EdtDono"))->setReadOnly(true);
    (new QVBoxLayout(GrpDono))->addWidget(EdtDono);

    const auto combo = [](QWidget* grupo, const char* nome) {
        auto* c = cria<QComboBox>(grupo, nome);
        // Editable lets the user type a name. NoInsert is needed with it: otherwise Enter would
        // add the typed text as a new item, and itemFrmAddAplicacao could no longer tell it from a
        // registered one.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(16);
        return c;
    };
    auto* grpMont = new QGroupBox(s("MONTADORA"), this);
    CmbMontadora = combo(grpMont, "CmbMontadora");
    (BtnSelMontadora = cria<QPushButton>(grpMont, "BtnSelMontadora"))->setText(s("Selecionar"));
    auto* layMont = new QHBoxLayout(grpMont);
    layMont->addWidget(CmbMontadora, 1);
    layMont->addWidget(BtnSelMontadora);

    auto* grpModelo = new QGroupBox(s("MODELO"), this);
    CmbModelo = combo(grpModelo, "CmbModelo");
    (BtnAddModelo = cria<QPushButton>(grpModelo, "BtnAddModelo"))->setText(s("Adicionar"));
    LstModelos = cria<QListWidget>(grpModelo, "LstModelos");
    auto* remModelo = new QAction(s("Remover modelo"), LstModelos);
    LstModelos->addAction(remModelo);
    // With this policy a right click shows the list's own actions as a popup; the removal has no
    // button, so this is its way in.
    LstModelos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* layModelo = new QGridLayout(grpModelo);
    layModelo->addWidget(CmbModelo, 0, 0);
    layModelo->addWidget(BtnAddModelo, 0, 1);
    layModelo->addWidget(LstModelos, 1, 0, 1, 2);
    layModelo->addWidget(new QLabel(s("Para \"TODOS\", não adicione nenhum modelo"), grpModelo), 2, 0, 1, 2);

    auto* grpVersao = new QGroupBox(s("VERSÃO"), this);
    CmbVersao = combo(grpVersao, "CmbVersao");
    (BtnAddVersao = cria<QPushButton>(grpVersao, "BtnAddVersao"))->setText(s("Adicionar"));
    LstVersoes = cria<QListWidget>(grpVersao, "LstVersoes");
    auto* remVersao = new QAction(s("Remover versão"), LstVersoes);
    LstVersoes->addAction(remVersao);
    LstVersoes->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* layVersao = new QGridLayout(grpVersao);
    layVersao->addWidget(CmbVersao, 0, 0);
    layVersao->addWidget(BtnAddVersao, 0, 1);
    layVersao->addWidget(LstVersoes, 1, 0, 1, 2);
    layVersao->addWidget(new QLabel(s("Para \"TODOS\", não adicione nenhuma versão"), grpVersao), 2, 0, 1, 2);

    auto* grpEsp = new QGroupBox(s("ESPECIFICAÇÃO"), this);
    auto* layEsp = new QGridLayout(grpEsp);
    // One column of the specification grid, title in row 0 and list in row 1. The year group below
    // takes column 4 of the same row.
    const auto lista = [&](int col, const char* titulo, const char* nome) {
        layEsp->addWidget(new QLabel(s(titulo), grpEsp), 0, col);
        auto* l = cria<QListWidget>(grpEsp, nome);
        layEsp->addWidget(l, 1, col);
        return l;
    };
    ChkMotor = lista(0, "MOTOR", "ChkMotor");
    ChkCombustivel = lista(1, "COMBUSTÍVEL", "ChkCombustivel");
    ChkTransmissao = lista(2, "TRANSMISSÃO", "ChkTransmissao");
    ChkCor = lista(3, "COR", "ChkCor");
    auto* grpAno = new QGroupBox(s("ANO MODELO"), grpEsp);
    CmbAnoDe = cria<QComboBox>(grpAno, "CmbAnoDe");
    CmbAnoAte = cria<QComboBox>(grpAno, "CmbAnoAte");
    auto* layAno = new QHBoxLayout(grpAno);
    layAno->addWidget(new QLabel(s("De"), grpAno));
    layAno->addWidget(CmbAnoDe);
    layAno->addWidget(new QLabel(s("Até"), grpAno));
    layAno->addWidget(CmbAnoAte);
    layEsp->addWidget(grpAno, 1, 4);
    layEsp->addWidget(new QLabel(s("Para definir como TODOS, não marque nenhuma especificação."), grpEsp), 2, 0, 1, 5);

    (BtnConcluir = cria<QPushButton>(this, "BtnConcluir"))->setText(s("Concluir"));
    (BtnCancelar = cria<QPushButton>(this, "BtnCancelar"))->setText(s("Cancelar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one of them. Enter has its own meaning in the three boxes, so the feature is off for
    // all five buttons.
    for (QPushButton* b : {BtnSelMontadora, BtnAddModelo, BtnAddVersao, BtnConcluir, BtnCancelar})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConcluir);
    botoes->addWidget(BtnCancelar);

    auto* veiculo = new QHBoxLayout;
    veiculo->addWidget(grpModelo);
    veiculo->addWidget(grpVersao);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpDono);
    lay->addWidget(grpMont);
    lay->addLayout(veiculo, 1);
    lay->addWidget(grpEsp, 1);
    lay->addLayout(botoes);
    resize(900, 680);

    connect(BtnSelMontadora, &QPushButton::clicked, this, &TFrmAddAplicacao::BtnSelMontadoraClick);
    connect(BtnAddModelo, &QPushButton::clicked, this, &TFrmAddAplicacao::BtnAddModeloClick);
    connect(BtnAddVersao, &QPushButton::clicked, this, &TFrmAddAplicacao::BtnAddVersaoClick);
    connect(remModelo, &QAction::triggered, this, &TFrmAddAplicacao::RemoverModeloClick);
    connect(remVersao, &QAction::triggered, this, &TFrmAddAplicacao::RemoverVersaoClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmAddAplicacao::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmAddAplicacao::reject);
    // Enter in a box does what its button does.
    connect(CmbMontadora->lineEdit(), &QLineEdit::returnPressed, this, &TFrmAddAplicacao::BtnSelMontadoraClick);
    connect(CmbModelo->lineEdit(), &QLineEdit::returnPressed, this, &TFrmAddAplicacao::BtnAddModeloClick);
    connect(CmbVersao->lineEdit(), &QLineEdit::returnPressed, this, &TFrmAddAplicacao::BtnAddVersaoClick);
    // Whenever another model becomes current, both version widgets must follow it: the list shows
    // what was already added to that model, the box what can still be chosen for it.
    connect(LstModelos, &QListWidget::currentRowChanged, this, [this] {
        listaVersoes();
        carregaVersoes();
    });
}

TFrmAddAplicacao::~TFrmAddAplicacao() = default;

// A window can receive this event more than once. m_mostrada limits the loading to the first time;
// a repeat would append the specifications and the years again and throw away the ticks' meaning
// as one list per kind.
void TFrmAddAplicacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        if (bKit) {
            GrpDono->setTitle(s("KIT"));
            EdtDono->setText(Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_NOM_KIT FROM TAB_CAD_KIT WHERE CM_COD_KIT = ?"), {iCodPK}).toString());
        } else {
            // Four product fields are joined into one read-only line, as in A  |  B  |  C  |  D.
            // If no row has this code the line stays empty.
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_UNI_DAD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                        {iCodPK});
            if (q.next())
                EdtDono->setText(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                                     .join(s("  |  ")));
        }
        encheFrmAddAplicacao(CmbMontadora, AplicacoesVeiculo::Montadoras(m_p));
        // Models depend on the maker and versions on the model, so both boxes start with the
        // placeholder alone and stay disabled until BtnSelMontadoraClick.
        encheFrmAddAplicacao(CmbModelo, {});
        encheFrmAddAplicacao(CmbVersao, {});
        using E = AplicacoesVeiculo::TEspecificacao;
        const std::pair<QListWidget*, E> listas[] = {
            {ChkMotor, E::Motor}, {ChkCombustivel, E::Combustivel}, {ChkTransmissao, E::Transmissao}, {ChkCor, E::Cor}};
        for (const auto& [l, tipo] : listas) {
            for (const auto& [codigo, nome] : AplicacoesVeiculo::Especificacoes(m_p, tipo)) {
                // Giving the list to the constructor already appends the item. The tick box is
                // drawn only because a check state is set below, and the code stored here is what
                // marcadosFrmAddAplicacao collects.
                auto* item = new QListWidgetItem(nome, l);
                item->setData(Qt::UserRole, codigo);
                item->setCheckState(Qt::Unchecked);
            }
        }
        iAnoMax = AplicacoesVeiculo::AnoMaximo(m_p);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    for (QComboBox* c : {CmbAnoDe, CmbAnoAte}) {
        // BtnConcluirClick turns a position in these boxes back into a year by counting down from
        // iAnoMax, so iAnoMax must keep the value the boxes were filled with.
        c->addItems(AplicacoesVeiculo::Anos(iAnoMax));
        c->setCurrentIndex(0);
    }
    CmbModelo->setEnabled(false);
    CmbVersao->setEnabled(false);
}

// Confirms the maker and opens the next step. The text must match an item of the box; free text is
// refused with a notice.
void TFrmAddAplicacao::BtnSelMontadoraClick()
{
    const int i = itemFrmAddAplicacao(CmbMontadora);
    if (i < 0) {
        m_p.Mensagens().Informacao(s("Selecione uma montadora cadastrada."), kAviso);
        return;
    }
    const int iCod = CmbMontadora->itemData(i).toInt();
    // The models are read before anything else changes. If the query fails, Aplicacao is still
    // null and the maker box still enabled, so the user can simply try again.
    try {
        encheFrmAddAplicacao(CmbModelo, iCod == -1 ? AplicacoesVeiculo::TItens{} : AplicacoesVeiculo::Modelos(m_p, iCod));
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    // One Aplicacao carries one maker, so the maker's box and button are locked as soon as it
    // exists. From here on, reject also asks before closing.
    Aplicacao = std::make_unique<AplicacoesVeiculo::TAplicacao>(iCod, CmbMontadora->itemText(i), iCodPK);
    CmbMontadora->setEnabled(false);
    BtnSelMontadora->setEnabled(false);
    CmbModelo->setEnabled(true);
    CmbVersao->setEnabled(true);
    CmbModelo->setFocus();
}

// Code of the current model, or -1 when no row is current; carregaVersoes takes -1 as no model.
int TFrmAddAplicacao::modeloSelecionado() const
{
    QListWidgetItem* item = LstModelos->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TFrmAddAplicacao::BtnAddModeloClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!Aplicacao) {
        msg.Informacao(s("Necessário selecionar uma MONTADORA no quadro acima, antes de adicionar um modelo."), kAviso);
        return;
    }
    const int i = itemFrmAddAplicacao(CmbModelo);
    if (i < 0) {
        msg.Informacao(s("Selecione um MODELO cadastrado."), kAviso);
        return;
    }
    if (i == 0) {
        msg.Informacao(s("Selecione um veículo antes de adicionar."), kAviso);
        return;
    }
    const AplicacoesVeiculo::TModelo modelo(CmbModelo->itemData(i).toInt(), CmbModelo->itemText(i));
    // Aplicacao decides about duplicates, and the visible list grows only after it has accepted
    // the model, so the two stay in step.
    if (!Aplicacao->AddModelo(modelo)) {
        msg.Informacao(s("Não é possível adicionar um veículo repetido."), kAviso);
        return;
    }
    auto* item = new QListWidgetItem(modelo.sModelo, LstModelos);
    // The code has to be in the item before it becomes current: setCurrentItem triggers the
    // row-change handler, which reads the code through modeloSelecionado.
    item->setData(Qt::UserRole, modelo.iCodModelo);
    LstModelos->setCurrentItem(item);
    LstVersoes->clear();
}

// Rebuilds the visible versions from the current model in Aplicacao rather than editing the list
// in place. Without a maker or a matching model the list is left empty.
void TFrmAddAplicacao::listaVersoes()
{
    LstVersoes->clear();
    if (!Aplicacao)
        return;
    if (const AplicacoesVeiculo::TModelo* m = Aplicacao->Modelo(modeloSelecionado()))
        for (const AplicacoesVeiculo::TVersao& v : m->Versoes) {
            auto* item = new QListWidgetItem(v.sVersao, LstVersoes);
            item->setData(Qt::UserRole, v.iCodVersao);
        }
}

// Offers the versions registered for the confirmed maker and the current model. With no current
// model no query runs and the box keeps only SELECIONE.
void TFrmAddAplicacao::carregaVersoes()
{
    const int iModelo = modeloSelecionado();
    try {
        encheFrmAddAplicacao(CmbVersao, iModelo == -1 || !Aplicacao ? AplicacoesVeiculo::TItens{}
                                                                   : AplicacoesVeiculo::Versoes(m_p, Aplicacao->iCodMontadora, iModelo));
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

void TFrmAddAplicacao::BtnAddVersaoClick()
{
    IMensagens& msg = m_p.Mensagens();
    const int i = itemFrmAddAplicacao(CmbVersao);
    if (i < 0) {
        msg.Informacao(s("Selecione uma versão do veículo que esteja cadastrada."), kAviso);
        return;
    }
    AplicacoesVeiculo::TModelo* m = Aplicacao ? Aplicacao->Modelo(modeloSelecionado()) : nullptr;
    // This check comes before the one for position 0 on purpose of order: without a model the box
    // holds only SELECIONE, and the notice about the missing model is the one that tells the user
    // what to do first.
    if (!m) {
        msg.Informacao(s("Necessário selecionar um modelo, no quadro acima, antes de adicionar uma versão."), kAviso);
        return;
    }
    if (i == 0) {
        msg.Informacao(s("Selecione uma versão antes de adicionar."), kAviso);
        return;
    }
    const AplicacoesVeiculo::TVersao v{CmbVersao->itemText(i), m->iCodModelo, CmbVersao->itemData(i).toInt()};
    if (!m->AddVersao(v)) {
        msg.Informacao(s("Não é possível adicionar uma versão repetida."), kAviso);
        return;
    }
    listaVersoes();
}

// Removes the current model, together with the versions kept under it, from Aplicacao and from the
// list. The code is read before the item is deleted, and deleting a QListWidgetItem also takes it
// out of its list. The refresh comes last so that it follows whichever row is current afterwards.
void TFrmAddAplicacao::RemoverModeloClick()
{
    QListWidgetItem* item = LstModelos->currentItem();
    if (!item || !Aplicacao)
        return;
    Aplicacao->RemoveModelo(item->data(Qt::UserRole).toInt());
    delete item;
    listaVersoes();
    carregaVersoes();
}

void TFrmAddAplicacao::RemoverVersaoClick()
{
    AplicacoesVeiculo::TModelo* m = Aplicacao ? Aplicacao->Modelo(modeloSelecionado()) : nullptr;
    if (!m) {
        m_p.Mensagens().Informacao(s("Necessário selecionar um modelo, no quadro acima, antes de remover uma versão."), kAviso);
        return;
    }
    QListWidgetItem* item = LstVersoes->currentItem();
    if (!item)
        return;
    m->RemoveVersao(item->data(Qt::UserRole).toInt());
    listaVersoes();
    carregaVersoes();
}

// Gathers years and ticks, checks the range and stores everything in one call. Only a confirmed
// maker is required: models, versions, ticks and years may all be left out.
void TFrmAddAplicacao::BtnConcluirClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!Aplicacao) {
        msg.Informacao(s("Necessário selecionar uma MONTADORA, antes de concluir."), kAviso);
        return;
    }
    // Item k (k >= 1) is the year iAnoMax - k + 1; "TODOS" is 0.
    const auto ano = [this](const QComboBox* c) { return c->currentIndex() <= 0 ? 0 : iAnoMax - c->currentIndex() + 1; };
    AplicacoesVeiculo::TEspecificacoes e;
    // With iAnoMax 2025, position 1 gives 2025 - 1 + 1 = 2025 and position 3 gives 2023; position
    // 0, or no position, gives 0.
    e.iAnoDe = ano(CmbAnoDe);
    e.iAnoAte = ano(CmbAnoAte);
    // The order is compared only when both ends are real years, so a range open at one end passes.
    // 2015 to 2010 is refused, 2010 to 2010 is accepted.
    if (e.iAnoDe > 0 && e.iAnoAte > 0 && e.iAnoAte < e.iAnoDe) {
        msg.Informacao(s("O ANO DE não pode ser maior que o ANO ATÉ."), kAviso);
        return;
    }
    e.motores = marcadosFrmAddAplicacao(ChkMotor);
    e.combustiveis = marcadosFrmAddAplicacao(ChkCombustivel);
    e.transmissoes = marcadosFrmAddAplicacao(ChkTransmissao);
    e.cores = marcadosFrmAddAplicacao(ChkCor);
    try {
        AplicacoesVeiculo::Grava(m_p, *Aplicacao, bKit, e);
    } catch (const TErroBanco& erro) {
        // Nothing was written: the choices stay for another try.
        msg.Erro(erro.Mensagem());
        return;
    }
    accept();
}

// Esc and the window's close button arrive here as well as Cancelar. The question appears only
// once a maker is confirmed, since before that there is nothing to lose; accept does not pass
// through here.
void TFrmAddAplicacao::reject()
{
    if (Aplicacao && !m_p.Mensagens().Pergunta(s("Nenhuma alteração será salva. Deseja continuar?"), kPergunta))
        return;
    QDialog::reject();
}
