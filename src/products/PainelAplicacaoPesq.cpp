/*
 * Builds the two vehicle filter tabs, fills their combos from the database and packs the state of
 * the controls into a TFiltroAplicacao. Maker, model and version form a chain in which a choice
 * reloads the combos below it, while the other combos stand alone. Apart from the tab change,
 * Mudou is wired to signals that only user action emits, so Preenche can set texts and entries
 * without starting a search. Filtro just reads the widgets, and the values of both tabs go out
 * whichever tab is in front.
 */
#include "products/PainelAplicacaoPesq.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The "all" entry (code -1), then the rows; the entry of iCod chosen, or the "all" one.
void enchePainelAplicacaoPesq(QComboBox* cmb, const QString& sTodos, const AplicacoesVeiculo::TItens& itens, int iCod)
{
    // Refilling moves the current index several times; the blocker keeps the combo's signals
    // silent until the chosen entry is set.
    const QSignalBlocker bloqueio(cmb);
    cmb->clear();
    cmb->addItem(sTodos, -1);
    for (const auto& [codigo, nome] : itens)
        cmb->addItem(nome, codigo);
    // findData gives -1 for a code that is not in the list, which lands on entry 0; iCod -1 finds
    // that same entry by its own data.
    const int i = cmb->findData(iCod);
    cmb->setCurrentIndex(i < 0 ? 0 : i);
}

int codigoPainelAplicacaoPesq(const QComboBox* cmb)
{
    // A combo not filled yet has no current entry and invalid data, and counts as "all" just like
    // the -1 entry.
    const QVariant v = cmb->currentData();
    return v.isValid() ? v.toInt() : -1;
}

} // namespace

TPainelAplicacaoPesq::TPainelAplicacaoPesq(TDMPrincipal& principal, QWidget* pai) : QWidget(pai), m_p(principal)
{
    PgAplicacao = cria<QTabWidget>(this, "PgAplicacao");
    auto* simples = new QWidget(PgAplicacao);
    EdtPesqVec = cria<QLineEdit>(simples, "EdtPesqVec");
    EdtPesqVec->setValidator(new TValidadorMaiusculas(EdtPesqVec));
    (ChkAtivaFiltro = cria<QCheckBox>(simples, "ChkAtivaFiltro"))->setText(s("Ativar esse filtro"));
    (ChkPrimeiraPalavra = cria<QCheckBox>(simples, "ChkPrimeiraPalavra"))->setText(s("Trazer veículo apenas com a primeira palavra."));
    ChkPrimeiraPalavra->setChecked(true);
    auto* laySimples = new QGridLayout(simples);
    laySimples->addWidget(EdtPesqVec, 0, 0);
    laySimples->addWidget(new QLabel(s("<enter>"), simples), 0, 1);
    laySimples->addWidget(ChkAtivaFiltro, 1, 0, 1, 2);
    laySimples->addWidget(ChkPrimeiraPalavra, 2, 0, 1, 2);
    laySimples->setRowStretch(3, 1);
    PgAplicacao->addTab(simples, s("Aplicação simples"));

    auto* especifica = new QWidget(PgAplicacao);
    auto* g = new QGridLayout(especifica);
    // Builds one criterion row and stores the new box and combo in the members passed by
    // reference. The box is wired through clicked, which setChecked does not emit, so setting its
    // state by code starts no search.
    const auto linha = [&](int i, QCheckBox*& chk, const char* nomeChk, const char* texto, bool bMarcado, QComboBox*& cmb,
                           const char* nomeCmb) {
        (chk = cria<QCheckBox>(especifica, nomeChk))->setText(s(texto));
        chk->setChecked(bMarcado);
        cmb = cria<QComboBox>(especifica, nomeCmb);
        cmb->setMinimumContentsLength(10);
        cmb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        g->addWidget(chk, i, 0);
        g->addWidget(cmb, i, 1);
        connect(chk, &QCheckBox::clicked, this, &TPainelAplicacaoPesq::Mudou);
    };
    linha(0, ChkMontadora, "ChkMontadora", "Montadora", true, CmbMontadora, "CmbMontadora");
    linha(1, ChkModelo, "ChkModelo", "Modelo", true, CmbModelo, "CmbModelo");
    linha(2, ChkVersao, "ChkVersao", "Versão", false, CmbVersao, "CmbVersao");
    linha(3, ChkAno, "ChkAno", "Ano", true, CmbAno, "CmbAno");
    linha(4, ChkMotor, "ChkMotor", "Motor", false, CmbMotor, "CmbMotor");
    linha(5, ChkCombustivel, "ChkCombustivel", "Combustível", false, CmbCombustivel, "CmbCombustivel");
    linha(6, ChkCor, "ChkCor", "Cor", false, CmbCor, "CmbCor");
    linha(7, ChkTransmissao, "ChkTransmissao", "Transmissão", false, CmbTransmissao, "CmbTransmissao");
    g->setColumnStretch(1, 1);
    PgAplicacao->addTab(especifica, s("Aplicação específica"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(PgAplicacao);

    // Connected after both addTab calls, since adding the first tab already changes the current
    // index.
    connect(PgAplicacao, &QTabWidget::currentChanged, this, &TPainelAplicacaoPesq::Mudou);
    connect(CmbMontadora, QOverload<int>::of(&QComboBox::activated), this, [this] {
        // A model code only has meaning under its maker, so the models go back to "all" and, with
        // model -1, the versions are emptied without a query.
        carregaModelos(codigoPainelAplicacaoPesq(CmbMontadora), -1);
        carregaVersoes(-1, -1, -1);
        emit Mudou();
    });
    connect(CmbModelo, QOverload<int>::of(&QComboBox::activated), this, [this] {
        carregaVersoes(codigoPainelAplicacaoPesq(CmbMontadora), codigoPainelAplicacaoPesq(CmbModelo), -1);
        emit Mudou();
    });
    for (QComboBox* c : {CmbVersao, CmbAno, CmbMotor, CmbCombustivel, CmbCor, CmbTransmissao})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, &TPainelAplicacaoPesq::Mudou);
    connect(EdtPesqVec, &QLineEdit::returnPressed, this, [this] {
        if (EdtPesqVec->text().trimmed().isEmpty())
            return;
        // Enter means the text should count, so the filter box is ticked too; setChecked emits no
        // clicked, hence the single Mudou below.
        ChkAtivaFiltro->setChecked(true);
        emit Mudou();
    });
    // Typing waits for Enter; only a field edited down to nothing asks for the search at once.
    // setText does not emit textEdited, so Preenche does not come through here.
    connect(EdtPesqVec, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.isEmpty())
            emit Mudou();
    });
    connect(ChkAtivaFiltro, &QCheckBox::clicked, this, &TPainelAplicacaoPesq::Mudou);
    // Ticking cuts the text at once; unticking does not bring the dropped words back.
    connect(ChkPrimeiraPalavra, &QCheckBox::clicked, this, [this] {
        if (ChkPrimeiraPalavra->isChecked())
            primeiraPalavra();
        emit Mudou();
    });
}

// These strings repeat the names given to cria in the constructor; a box renamed there must be
// renamed here as well.
QStringList TPainelAplicacaoPesq::NomesGuardados()
{
    return {s("ChkAtivaFiltro"), s("ChkPrimeiraPalavra"), s("ChkMontadora"), s("ChkModelo"), s("ChkVersao"),
            s("ChkAno"), s("ChkMotor"), s("ChkCombustivel"), s("ChkCor"), s("ChkTransmissao")};
}

// Keeps the text up to the first space: "SEDAN AZUL 2010" becomes "SEDAN", and a single word stays
// whole.
void TPainelAplicacaoPesq::primeiraPalavra()
{
    const QString t = EdtPesqVec->text().trimmed();
    const qsizetype i = t.indexOf(QLatin1Char(' '));
    EdtPesqVec->setText(i < 0 ? t : t.left(i));
}

void TPainelAplicacaoPesq::carregaMontadoras(int iCod)
{
    enchePainelAplicacaoPesq(CmbMontadora, s("TODAS"), AplicacoesVeiculo::Montadoras(m_p), iCod);
}

void TPainelAplicacaoPesq::carregaModelos(int iMontadora, int iCod)
{
    enchePainelAplicacaoPesq(CmbModelo, s("TODOS"), iMontadora == -1 ? AplicacoesVeiculo::TItens{} : AplicacoesVeiculo::Modelos(m_p, iMontadora), iCod);
}

void TPainelAplicacaoPesq::carregaVersoes(int iMontadora, int iModelo, int iCod)
{
    enchePainelAplicacaoPesq(CmbVersao, s("TODAS"),
          iModelo == -1 ? AplicacoesVeiculo::TItens{} : AplicacoesVeiculo::Versoes(m_p, iMontadora, iModelo), iCod);
}

// Year entries carry no code, so the match is by text; a year missing from the list falls to the
// first entry.
void TPainelAplicacaoPesq::carregaAnos(const QString& sAno)
{
    const QSignalBlocker bloqueio(CmbAno);
    CmbAno->clear();
    CmbAno->addItems(AplicacoesVeiculo::Anos(AplicacoesVeiculo::AnoMaximo(m_p)));
    const int i = CmbAno->findText(sAno);
    CmbAno->setCurrentIndex(i < 0 ? 0 : i);
}

void TPainelAplicacaoPesq::Preenche(const QString& sVec, int iCodCtrVec)
{
    if (!sVec.trimmed().isEmpty()) {
        EdtPesqVec->setText(sVec.trimmed().toUpper());
        if (ChkPrimeiraPalavra->isChecked())
            primeiraPalavra();
    }
    // Models need the maker and versions need both, so each load gets the codes of the levels
    // above it. The first database error ends the sequence and is shown; the combos after it keep
    // what they had.
    try {
        AplicacoesVeiculo::TVeiculoCli v;
        const bool bTem = AplicacoesVeiculo::VeiculoCliente(m_p, iCodCtrVec, v);
        // Drops whatever the lookup left in v, so the combos start from the defaults of a fresh
        // TVeiculoCli.
        if (!bTem)
            v = {};
        carregaMontadoras(v.iMontadora);
        carregaModelos(v.iMontadora, v.iModelo);
        carregaVersoes(v.iMontadora, v.iModelo, v.iVersao);
        carregaAnos(v.iAno > 0 ? QString::number(v.iAno) : s("TODOS"));
        using E = AplicacoesVeiculo::TEspecificacao;
        enchePainelAplicacaoPesq(CmbMotor, s("TODOS "), AplicacoesVeiculo::Especificacoes(m_p, E::Motor), v.iMotor);
        enchePainelAplicacaoPesq(CmbCombustivel, s("TODOS "), AplicacoesVeiculo::Especificacoes(m_p, E::Combustivel), v.iCombustivel);
        enchePainelAplicacaoPesq(CmbCor, s("TODAS "), AplicacoesVeiculo::Especificacoes(m_p, E::Cor), v.iCor);
        enchePainelAplicacaoPesq(CmbTransmissao, s("TODAS "), AplicacoesVeiculo::Especificacoes(m_p, E::Transmissao), v.iTransmissao);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

TFiltroAplicacao TPainelAplicacaoPesq::Filtro() const
{
    TFiltroAplicacao f;
    f.bUsa = true;
    f.bEspecifica = PgAplicacao->currentIndex() == 1;
    f.bMontadora = ChkMontadora->isChecked();
    f.bModelo = ChkModelo->isChecked();
    f.bVersao = ChkVersao->isChecked();
    f.bAno = ChkAno->isChecked();
    f.bMotor = ChkMotor->isChecked();
    f.bCombustivel = ChkCombustivel->isChecked();
    f.bCor = ChkCor->isChecked();
    f.bTransmissao = ChkTransmissao->isChecked();
    f.iMontadora = codigoPainelAplicacaoPesq(CmbMontadora);
    f.iModelo = codigoPainelAplicacaoPesq(CmbModelo);
    f.iVersao = codigoPainelAplicacaoPesq(CmbVersao);
    // The first entry stands for no year and gives 0, unlike the -1 of the coded combos; a later
    // entry "2015" gives 2015.
    f.iAno = CmbAno->currentIndex() > 0 ? CmbAno->currentText().toInt() : 0;
    f.iMotor = codigoPainelAplicacaoPesq(CmbMotor);
    f.iCombustivel = codigoPainelAplicacaoPesq(CmbCombustivel);
    f.iCor = codigoPainelAplicacaoPesq(CmbCor);
    f.iTransmissao = codigoPainelAplicacaoPesq(CmbTransmissao);
    f.sTexto = EdtPesqVec->text().trimmed();
    f.bAtivo = ChkAtivaFiltro->isChecked();
    return f;
}
