/*
 * Shows, edits, saves and prints the vehicle state of the order in iCodOs, which must be set
 * before the first show. That show runs FormShow, which reads the header and the state through
 * TEstadoVec and fills the fields with mostra. From then on each edit reaches mudou, which enables
 * the save button by Pendente: the fields, gathered by Editado, compared with the baseline
 * m_salvo. Printing and closing ask Pendente too and go through BtnSalvarClick, so a failed save
 * stops either of them.
 */
#include "orders/FrmEstadoVEC.h"

#include "orders/EstadoVecImpressao.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEstadoVEC);

TFrmEstadoVEC::TFrmEstadoVEC(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmEstadoVEC"));
    setWindowTitle(s("ESTADO DO VEICULO"));
    auto* lay = new QVBoxLayout(this);

    auto* gCli = new QGroupBox(s("  CLIENTE  "), this);
    auto* fc = new QGridLayout(gCli);
    const auto so = [this](const char* nome) {
        auto* e = cria<QLineEdit>(this, nome);
        e->setReadOnly(true);
        return e;
    };
    EdtNome = so("EdtNome");
    EdtVeiculo = so("EdtVeiculo");
    EdtPlaca = so("EdtPlaca");
    EdtAno = so("EdtAno");
    EdtCombVec = so("EdtCombVec");
    EdtCor = so("EdtCor");
    EdtDocumento = so("EdtDocumento");
    EdtRgIe = so("EdtRgIe");
    EdtTelefones = so("EdtTelefones");
    const QList<QPair<const char*, QLineEdit*>> cli{{"Nome", EdtNome},         {"Veículo", EdtVeiculo},   {"Placa", EdtPlaca},
                                                    {"Ano", EdtAno},           {"Combustível", EdtCombVec}, {"Cor", EdtCor},
                                                    {"CPF/CNPJ", EdtDocumento}, {"RG/IE", EdtRgIe},     {"Telefones", EdtTelefones}};
    // Three label and field pairs go on each row, labels in even grid columns and fields in odd
    // ones: i = 4, the fuel, lands on row 1, columns 2 and 3.
    for (int i = 0; i < cli.size(); ++i) {
        fc->addWidget(new QLabel(s(cli[i].first), gCli), i / 3, (i % 3) * 2);
        fc->addWidget(cli[i].second, i / 3, (i % 3) * 2 + 1);
    }
    lay->addWidget(gCli);

    auto* gVec = new QGroupBox(s("  VEÍCULO  "), this);
    auto* fv = new QFormLayout(gVec);
    CmbTipo = cria<QComboBox>(this, "CmbTipo");
    // The blank item must stay first: mostra falls back to index 0, and its empty data is what
    // Editado reads as no type chosen.
    CmbTipo->addItem(QString(), QString());
    // The two lists are walked by one index, so they must keep the same order and length. The code
    // travels as item data and the text is just for display.
    for (int i = 0; i < TEstadoVec::TiposCodigo().size(); ++i)
        CmbTipo->addItem(TEstadoVec::TiposTexto()[i], TEstadoVec::TiposCodigo()[i]);
    EdtKm = cria<QLineEdit>(this, "EdtKm");
    EdtKm->setMaxLength(30);
    CmbCombustivel = cria<QComboBox>(this, "CmbCombustivel");
    CmbCombustivel->setEditable(true);
    CmbCombustivel->addItems(TEstadoVec::NiveisCombustivel());
    CmbCombustivel->lineEdit()->setMaxLength(30);
    // Filling an empty combo makes its first item current. Without this line a vehicle with no
    // recorded level would start out showing one.
    CmbCombustivel->setCurrentIndex(-1);
    const auto linha = [this](const char* nome, int tam) {
        auto* e = cria<QLineEdit>(this, nome);
        e->setMaxLength(tam);
        return e;
    };
    EdtLatEsq = linha("EdtLatEsq", 100);
    EdtLatDir = linha("EdtLatDir", 100);
    EdtFrente = linha("EdtFrente", 100);
    EdtTraseira = linha("EdtTraseira", 100);
    EdtSuperior = linha("EdtSuperior", 100);
    EdtInterno = linha("EdtInterno", 100);
    EdtPneus = linha("EdtPneus", 30);
    MemoObs = cria<QTextEdit>(this, "MemoObs");
    MemoObs->setAcceptRichText(false);
    MemoObs->setFixedHeight(70);
    fv->addRow(s("Tipo"), CmbTipo);
    fv->addRow(s("Quilometragem"), EdtKm);
    fv->addRow(s("Combustível"), CmbCombustivel);
    fv->addRow(s("Lateral Esquerda"), EdtLatEsq);
    fv->addRow(s("Lateral Direita"), EdtLatDir);
    fv->addRow(s("Dianteira"), EdtFrente);
    fv->addRow(s("Traseira"), EdtTraseira);
    fv->addRow(s("Superior"), EdtSuperior);
    fv->addRow(s("Interno"), EdtInterno);
    fv->addRow(s("Pneus"), EdtPneus);
    fv->addRow(s("Observações"), MemoObs);
    lay->addWidget(gVec, 1);

    auto* botoes = new QHBoxLayout;
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("&Imprimir"));
    BtnImprimir->setToolTip(s("Imprimir (F9)"));
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("&Salvar"));
    // Dialog buttons are auto-default in Qt, so Enter could press one of them; keyPressEvent uses
    // Enter to move between fields instead.
    for (QPushButton* b : {BtnImprimir, BtnSalvar})
        b->setAutoDefault(false);
    botoes->addWidget(BtnImprimir);
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    lay->addLayout(botoes);
    BtnSalvar->setEnabled(false);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmEstadoVEC::BtnSalvarClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmEstadoVEC::BtnImprimirClick);
    // textEdited fires for typing but not for setText, whereas the combo and memo signals below
    // also fire when code fills them. That is why mudou has to check m_carregando.
    for (QLineEdit* e : {EdtKm, EdtLatEsq, EdtLatDir, EdtFrente, EdtTraseira, EdtSuperior, EdtInterno, EdtPneus})
        connect(e, &QLineEdit::textEdited, this, &TFrmEstadoVEC::mudou);
    connect(CmbTipo, &QComboBox::currentIndexChanged, this, &TFrmEstadoVEC::mudou);
    connect(CmbCombustivel, &QComboBox::currentTextChanged, this, &TFrmEstadoVEC::mudou);
    connect(MemoObs, &QTextEdit::textChanged, this, &TFrmEstadoVEC::mudou);
    resize(760, 640);
}

void TFrmEstadoVEC::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog that is hidden and shown again gets another show event; loading again would
    // overwrite what was typed.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmEstadoVEC::FormShow()
{
    TEstadoVec est(m_p, iCodOs);
    TentaCadastro(m_p, [&] {
        const auto cab = est.Cabecalho();
        // Leaving here keeps m_aberta false, so Pendente answers false and BtnSalvarClick refuses:
        // fields that were never loaded cannot be written over a stored state.
        if (!cab)
            return;
        EdtNome->setText(cab->sNome);
        EdtVeiculo->setText(cab->sVeiculo);
        EdtPlaca->setText(cab->sPlaca);
        EdtAno->setText(cab->sAno);
        EdtCombVec->setText(cab->sCombustivel);
        EdtCor->setText(cab->sCor);
        EdtDocumento->setText(cab->sDocumento);
        EdtRgIe->setText(cab->sRgIe);
        EdtTelefones->setText(cab->sTelefones);
        m_avulso = cab->bAvulso;
        m_fechada = TEstadoVec::StatusFechado(cab->sStatus);
        m_salvo = est.Le();
        // A key of 0 means that the order has no state row yet. Pendente then compares with an
        // empty state instead of m_salvo.
        m_novo = m_salvo.iCodAdo == 0;
        m_aberta = true;
        mostra(m_salvo);
        if (m_fechada) {
            // A closed order's state is shown read only; starting a new row is already refused.
            if (m_novo)
                m_p.Mensagens().Aviso(TEstadoVec::MensagemFechada(cab->sStatus), s("Aviso"));
            // The search goes through nested children, so it also reaches the line edit inside the
            // fuel combo.
            for (QLineEdit* l : findChildren<QLineEdit*>())
                l->setReadOnly(true);
            CmbTipo->setEnabled(false);
            CmbCombustivel->setEnabled(false);
            MemoObs->setReadOnly(true);
            m_novo = false;
            // The baseline becomes what the fields hold, trimmed as Editado trims it, so no
            // difference remains to compare. Pendente already answers false through m_fechada.
            m_salvo = Editado();
        }
    });
    // mostra kept mudou quiet, so the button is set here once. A new row that came with a value
    // already filled in can be saved without any typing.
    BtnSalvar->setEnabled(Pendente());
    CmbTipo->setFocus();
}

void TFrmEstadoVEC::mostra(const TEstadoVec::TEstado& e)
{
    // Raised before the first setter and lowered after the last one; otherwise the combo and memo
    // signals would have mudou judge a half-filled form.
    m_carregando = true;
    // findData gives -1 for a code that is not in the list, and the blank item at 0 is selected
    // instead.
    const int i = CmbTipo->findData(e.sTipo);
    CmbTipo->setCurrentIndex(i < 0 ? 0 : i);
    EdtKm->setText(e.sKm);
    CmbCombustivel->setCurrentText(e.sCombustivel);
    EdtLatEsq->setText(e.sLatEsq);
    EdtLatDir->setText(e.sLatDir);
    EdtFrente->setText(e.sFrente);
    EdtTraseira->setText(e.sTraseira);
    EdtSuperior->setText(e.sSuperior);
    EdtInterno->setText(e.sInterno);
    EdtPneus->setText(e.sPneus);
    MemoObs->setPlainText(e.sObs);
    m_carregando = false;
}

TEstadoVec::TEstado TFrmEstadoVEC::Editado() const
{
    TEstadoVec::TEstado e;
    // The key has no field on screen, so it is carried over from the baseline; without it an
    // existing row would look like a new one.
    e.iCodAdo = m_salvo.iCodAdo;
    e.sTipo = CmbTipo->currentData().toString();
    // Single-line fields are trimmed, so typing a space after a stored \"45000\" is no change. The
    // memo is taken exactly as typed, line breaks and outer spaces included.
    e.sKm = EdtKm->text().trimmed();
    e.sCombustivel = CmbCombustivel->currentText().trimmed();
    e.sLatEsq = EdtLatEsq->text().trimmed();
    e.sLatDir = EdtLatDir->text().trimmed();
    e.sFrente = EdtFrente->text().trimmed();
    e.sTraseira = EdtTraseira->text().trimmed();
    e.sSuperior = EdtSuperior->text().trimmed();
    e.sInterno = EdtInterno->text().trimmed();
    e.sPneus = EdtPneus->text().trimmed();
    e.sObs = MemoObs->toPlainText();
    return e;
}

bool TFrmEstadoVEC::Pendente() const
{
    if (!m_aberta || m_fechada)
        return false;
    const TEstadoVec::TEstado e = Editado();
    // A new row carrying the order's mileage counts as changed; an empty new row does not.
    if (m_novo)
        return !(e == TEstadoVec::TEstado{});
    return !(e == m_salvo);
}

void TFrmEstadoVEC::mudou()
{
    if (!m_carregando)
        BtnSalvar->setEnabled(Pendente());
}

bool TFrmEstadoVEC::BtnSalvarClick()
{
    if (m_fechada || !m_aberta)
        return false;
    TEstadoVec est(m_p, iCodOs);
    TEstadoVec::TEstado e = Editado();
    // Starts false, so an attempt that ends before Salva answers counts as a failure. The callers
    // rely on that to keep the dialog open or to skip the print.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = est.Salva(e); });
    if (!ok) {
        if (!est.Erro().isEmpty())
            m_p.Mensagens().Aviso(est.Erro(), s("Aviso"));
        return false;
    }
    // The saved values become the baseline and the row stops being new, so the next Pendente
    // compares with them and finds nothing to save. On failure neither is touched and the edits
    // stay pending.
    m_salvo = e;
    m_novo = false;
    BtnSalvar->setEnabled(false);
    return true;
}

void TFrmEstadoVEC::BtnImprimirClick()
{
    // The print is built from the order's key and not from the fields, so edits are saved first.
    // Declining, or a save that fails, ends the print here.
    if (Pendente()) {
        if (!m_p.Mensagens().Pergunta(s("Antes de imprimir você deve salvar as alterações, Salvar agora?"), s("Pergunta")))
            return;
        if (!BtnSalvarClick())
            return;
    }
    // A walk-in budget prints the name passed by the opener, or the name field when none was
    // passed. m_avulso comes from the header read in FormShow.
    std::unique_ptr<TFrmImpEstVec> imp = m_avulso
        ? std::make_unique<TFrmImpEstVecAvu>(m_p, iCodOs, sNomeAvulso.isEmpty() ? EdtNome->text() : sNomeAvulso)
        : std::make_unique<TFrmImpEstVec>(m_p, iCodOs);
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = imp->Visualiza(this); });
    if (!ok && !imp->Erro().isEmpty())
        m_p.Mensagens().Aviso(imp->Erro(), s("Aviso"));
}

bool TFrmEstadoVEC::podeFechar()
{
    // m_fechando is set once closing was agreed, so the question is not asked again when Qt goes
    // from closeEvent through reject to done. Answering no discards the edits and closes;
    // answering yes closes if the save succeeds.
    if (m_fechando || !Pendente())
        return true;
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no estado do veículo?"), s("Pergunta")))
        return BtnSalvarClick();
    return true;
}

void TFrmEstadoVEC::done(int r)
{
    // Esc arrives here through reject. Returning without calling the base leaves the dialog open
    // with its edits.
    if (!podeFechar())
        return;
    m_fechando = true;
    QDialog::done(r);
}

void TFrmEstadoVEC::closeEvent(QCloseEvent* e)
{
    if (!podeFechar()) {
        e->ignore();
        return;
    }
    // Must come before the base call, which rejects a visible dialog and so re-enters done.
    m_fechando = true;
    QDialog::closeEvent(e);
}

void TFrmEstadoVEC::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F9) {
        BtnImprimirClick();
        return;
    }
    // Enter moves on from a single-line field, as the form is filled top to bottom.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !MemoObs->hasFocus()) {
        focusNextChild();
        return;
    }
    // Esc and the other keys keep their usual dialog handling, as does Enter inside the memo.
    QDialog::keyPressEvent(e);
}
