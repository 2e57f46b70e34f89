#include "services/PainelFiscalSv.h"

#include "products/PainelCodigosFornec.h"
#include "services/CadSv.h"
#include "services/CfopSv.h"
#include "services/FiscalSv.h"
#include "services/PisCofinsSV.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/nfse/IndOpNacional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The CFOP rows with "Padrão" as a box one click ticks or clears.
class TModeloCfopPainelFiscalSv : public TModeloListaProduto {
public:
    TModeloCfopPainelFiscalSv(TCfopSv& cfop, QObject* pai)
        : TModeloListaProduto(cfop.Cadastro(),
                              {{QStringLiteral("CM_CFOP"), QStringLiteral("CFOP")},
                               {QStringLiteral("CM_DES_CRI"), s("Descrição")},
                               {QStringLiteral("CM_CFOP_PDR"), s("Padrão")}},
                              {QStringLiteral("CM_CFOP"), QStringLiteral("CM_DES_CRI")}, pai),
          m_cfop(cfop)
    {
        Texto.insert(QStringLiteral("CM_CFOP_PDR"), [](int) { return QString(); });
    }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (i.isValid() && i.column() == 2 && papel == Qt::CheckStateRole) {
            const bool padrao = m_cfop.Cadastro().ValorEm(i.row(), QStringLiteral("CM_CFOP_PDR")).toString().trimmed()
                == QLatin1String("S");
            return padrao ? Qt::Checked : Qt::Unchecked;
        }
        return TModeloListaProduto::data(i, papel);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = TModeloListaProduto::flags(i);
        if (i.isValid() && i.column() == 2)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int papel) override
    {
        if (i.isValid() && i.column() == 2 && papel == Qt::CheckStateRole) {
            const bool ok = m_cfop.AlternaPadrao(i.row());
            emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
            return ok;
        }
        return TModeloListaProduto::setData(i, v, papel);
    }

private:
    TCfopSv& m_cfop;
};

QPushButton* botaoPainelFiscalSv(QWidget* pai, const char* nome, const char* texto)
{
    return CriaBotao(pai, nome, QString::fromUtf8(texto));
}

// The index of the item holding that value, -1 when none does.
int indicePainelFiscalSv(const QComboBox* c, const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? -1 : c->findData(v);
}

const char* const kColunasPadraoPainelFiscalSv[] = {"CM_PIS_PDR", "CM_PIS_ST_PDR", "CM_COFINS_PDR", "CM_COFINS_ST_PDR"};

} // namespace

TPainelFiscalSv::TPainelFiscalSv(TDMPrincipal& principal, TCadSv& servico, QWidget* parent)
    : QWidget(parent), m_p(principal), m_sv(servico), m_logica(std::make_unique<TFiscalSv>(principal, servico)),
      m_cfop(new TCfopSv(principal, this))
{
    m_logica->PedeSalvar = [this] { return PedeSalvar ? PedeSalvar() : m_sv.PedeSalvar(); };
    m_logica->Informe = [this](const QString& titulo, const QString& prompt, QString& texto) {
        bool ok = false;
        const QString t = QInputDialog::getText(window(), titulo, prompt, QLineEdit::Normal, texto, &ok);
        if (ok)
            texto = t;
        return ok;
    };
    m_cfop->ServicoInativo = [this] { return m_sv.Inativo(); };

    auto* grpServico = cria<QGroupBox>(this, "GrpServicoFiscal");
    grpServico->setTitle(s("SERVIÇO"));
    DbedtNomeFiscal = CriaSomenteLeitura(grpServico, "DbedtNomeFiscal");
    (new QVBoxLayout(grpServico))->addWidget(DbedtNomeFiscal);

    auto* grpTrib = cria<QGroupBox>(this, "GrpTributacao");
    grpTrib->setTitle(s("TRIBUTAÇÃO"));
    PageTributacao = cria<QTabWidget>(grpTrib, "PageTributacao");
    PageTributacao->addTab(montaISSQN(), QStringLiteral("ISSQN"));
    PageTributacao->addTab(montaCFOP(), QStringLiteral("CFOP"));
    PageTributacao->addTab(montaImpostos(false), QStringLiteral("PIS"));
    PageTributacao->addTab(montaImpostos(true), QStringLiteral("COFINS"));
    PageTributacao->addTab(montaTotal(), QStringLiteral("Total Aproximado de Tributos"));
    (new QVBoxLayout(grpTrib))->addWidget(PageTributacao);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(grpServico);
    lay->addWidget(grpTrib, 1);
    TentaCadastro(m_p, [this] { carregaListaServicos(); });
}

TPainelFiscalSv::~TPainelFiscalSv()
{
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
}

// ---- pages -------------------------------------------------------------------------------------

QWidget* TPainelFiscalSv::montaISSQN()
{
    auto* w = cria<QWidget>(this, "TabISSQN");
    CmbTribISSQN = cria<QComboBox>(w, "CmbTribISSQN");
    for (const auto& [texto, valor] : {std::pair{"N - Normal", "N"}, {"R - Retida", "R"}, {"S - Substituta", "S"},
                                       {"I - Isenta", "I"}})
        CmbTribISSQN->addItem(QString::fromUtf8(texto), QString::fromLatin1(valor));
    EdtAliqISS = cria<TEditPercentual>(w, "EdtAliqISS");
    EdtAliqISS->DefineFormato(2, false);
    // The list of the law's items: "Código" in the box, both columns in the drop-down.
    CmbListaSv = cria<QComboBox>(w, "CmbListaSv");
    CmbListaSv->setEditable(true);
    CmbListaSv->setInsertPolicy(QComboBox::NoInsert);
    auto* visao = new QTableView(CmbListaSv);
    visao->setSelectionBehavior(QAbstractItemView::SelectRows);
    visao->verticalHeader()->hide();
    visao->horizontalHeader()->setStretchLastSection(true);
    visao->setMinimumWidth(560);
    CmbListaSv->setModel(new QStandardItemModel(0, 2, CmbListaSv));
    CmbListaSv->setView(visao);
    CmbIndISS = cria<QComboBox>(w, "CmbIndISS");
    const char* const exigibilidades[] = {"1 - Exigível",
                                          "2 - Não incidência",
                                          "3 - Isenção",
                                          "4 - Exportação",
                                          "5 - Imunidade",
                                          "6 - Exigibilidade suspensas por decisão judicial",
                                          "7 - Exigibilidade suspensa por processo administrativo"};
    for (int i = 0; i < 7; ++i)
        CmbIndISS->addItem(QString::fromUtf8(exigibilidades[i]), i + 1);
    CmbIncentivo = cria<QComboBox>(w, "CmbIncentivo");
    CmbIncentivo->addItem(QStringLiteral("1 - SIM"), 1);
    CmbIncentivo->addItem(s("2 - NÃO"), 2);
    EdtCodSvNFE = cria<QLineEdit>(w, "EdtCodSvNFE");
    LimitaPelaColuna(EdtCodSvNFE, m_p.DBAUTO(), QStringLiteral("TAB_CAD_SV"), QStringLiteral("CM_COD_SV_NFE"), 20);
    EdtNumProc = cria<QLineEdit>(w, "EdtNumProc");
    LimitaPelaColuna(EdtNumProc, m_p.DBAUTO(), QStringLiteral("TAB_CAD_SV"), QStringLiteral("CM_NUM_PROC_SV"), 30);
    // What the national NFS-e declares of the service: its NBS and where it is supplied. Room for
    // a digit more than the code, so a code typed too long is refused at the save, never cut.
    EdtNbs = cria<QLineEdit>(w, "EdtNbs");
    EdtNbs->setMaxLength(13);
    EdtNbs->setPlaceholderText(s("9 algarismos ou 1.1403.10.00"));
    EdtIndOp = cria<QLineEdit>(w, "EdtIndOp");
    EdtIndOp->setMaxLength(7);
    EdtIndOp->setPlaceholderText(s("100301"));
    cxButton3 = botaoPainelFiscalSv(w, "cxButton3", "Aplicar essa definição em todos os serviços");

    auto* form = new QFormLayout;
    form->addRow(s("Tributação:"), CmbTribISSQN);
    auto* layAliq = new QHBoxLayout;
    layAliq->addWidget(EdtAliqISS);
    layAliq->addWidget(new QLabel(QStringLiteral("%"), w));
    layAliq->addStretch(1);
    form->addRow(s("Alíquota:"), layAliq);
    form->addRow(s("Lista de serviços:"), CmbListaSv);
    form->addRow(s("Exigibilidade do ISS:"), CmbIndISS);
    form->addRow(s("Incentivo fiscal:"), CmbIncentivo);
    form->addRow(s("Código do serviço:"), EdtCodSvNFE);
    form->addRow(s("Processo Judicial Administrativo:"), EdtNumProc);
    form->addRow(s("NBS (NFS-e nacional):"), EdtNbs);
    form->addRow(s("Indicador de operação (cIndOp):"), EdtIndOp);
    auto* lay = new QVBoxLayout(w);
    lay->addLayout(form);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cxButton3);
    botoes->addStretch(1);
    lay->addLayout(botoes);
    lay->addStretch(1);

    const auto escolha = [this](QComboBox* c, const char* coluna) {
        connect(c, &QComboBox::activated, this, [this, c, coluna](int i) {
            if (!m_mostrando && Define)
                Define(coluna, c->itemData(i));
        });
    };
    escolha(CmbTribISSQN, "CM_SOT_TRIB_ISSQN");
    escolha(CmbIndISS, "CM_IND_ISS_SV");
    escolha(CmbIncentivo, "CM_IND_INCENT_SV");
    connect(CmbListaSv, &QComboBox::activated, this, [this](int i) {
        if (!m_mostrando && Define)
            Define("CM_COD_LST_SV", CmbListaSv->itemText(i));
    });
    connect(CmbListaSv->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_mostrando && Define)
            Define("CM_COD_LST_SV", t.trimmed());
    });
    connect(EdtAliqISS, &QLineEdit::textEdited, this, [this](const QString& t) {
        double d = 0;
        if (m_mostrando || !Define)
            return;
        if (t.trimmed().isEmpty())
            Define("CM_VAL_ALQ", QVariant());
        else if (EdtAliqISS->LeValor(d))
            Define("CM_VAL_ALQ", d);
    });
    const auto texto = [this](QLineEdit* e, const char* coluna) {
        connect(e, &QLineEdit::textEdited, this, [this, coluna](const QString& t) {
            if (!m_mostrando && Define)
                Define(coluna, t);
        });
    };
    texto(EdtCodSvNFE, "CM_COD_SV_NFE");
    texto(EdtNumProc, "CM_NUM_PROC_SV");
    texto(EdtNbs, "CM_NBS");
    texto(EdtIndOp, "CM_IND_OP");
    connect(cxButton3, &QPushButton::clicked, this, [this] {
        executa([this](Janelas::Propriedades& job) { return m_logica->ISSQN(job); });
    });
    return w;
}

void TPainelFiscalSv::ofereceIndOp(const QString& sLista)
{
    // The indicators the table gives the service's item (a garage's repair: at the shop or
    // elsewhere; the others to the taker's domicile), offered as the code is typed.
    const QString d = QString(sLista).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString item = d.size() >= 4 ? d.left(2) + QLatin1Char('.') + d.mid(2, 2) : sLista.trimmed();
    if (EdtIndOp->completer() && item == m_itemIndOp)
        return;
    m_itemIndOp = item;
    QStringList ofertas, dica;
    for (const zvnfs::Nacional::TIndOp& i : zvnfs::Nacional::IndicadoresDoItem(item)) {
        ofertas << i.sCodigo;
        dica << i.sCodigo + s(" - ") + i.sLocal;
    }
    if (QCompleter* antigo = EdtIndOp->completer())
        antigo->deleteLater();
    auto* c = new QCompleter(ofertas, EdtIndOp);
    c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    EdtIndOp->setCompleter(c);
    EdtIndOp->setToolTip(s("Indicadores da tabela para o item %1 da lista de serviços:\n").arg(item) + dica.join(QLatin1Char('\n')));
}

QWidget* TPainelFiscalSv::montaCFOP()
{
    auto* w = cria<QWidget>(this, "TabCFOP");
    auto* nota = new QLabel(s("O CFOP marcado como padrão será sempre carregado quando esse serviço for utilizado em uma "
                              "NF-e. Cadastre os CFOPs das principais operações, como venda, venda para fora do estado "
                              "e devolução."),
                            w);
    nota->setWordWrap(true);
    dbGridCFOP = cria<TGradeCadastro>(w, "dbGridCFOP");
    QryCFOP = new TModeloCfopPainelFiscalSv(*m_cfop, this);
    QryCFOP->setObjectName(QStringLiteral("QryCFOP"));
    QryCFOP->LigaGrade(dbGridCFOP, [this] { ajustaCFOP(); });
    auto* cfop = new TDelegadoLista(dbGridCFOP);
    cfop->iTamanho = 4;
    dbGridCFOP->setItemDelegateForColumn(0, cfop);
    auto* descricao = new TDelegadoLista(dbGridCFOP);
    descricao->iTamanho = 150;
    descricao->bMaiusculas = true;
    dbGridCFOP->setItemDelegateForColumn(1, descricao);
    dbGridCFOP->bNovoAoEntrarVazia = false;
    dbGridCFOP->verticalHeader()->hide();
    dbGridCFOP->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(dbGridCFOP, &TGradeCadastro::PedeNovo, this, &TPainelFiscalSv::novoCFOP);

    BtnNovoCFOP = botaoPainelFiscalSv(w, "BtnNovoCFOP", "Novo");
    btnSalvarCFOP = botaoPainelFiscalSv(w, "btnSalvarCFOP", "Salvar");
    BtnCancelarCFOP = botaoPainelFiscalSv(w, "BtnCancelarCFOP", "Cancelar");
    BtnExcluirCFOP = botaoPainelFiscalSv(w, "BtnExcluirCFOP", "Excluir");
    cxButton36 = botaoPainelFiscalSv(w, "cxButton36", "Criar CFOP padrão para todos os serviços");
    connect(BtnNovoCFOP, &QPushButton::clicked, this, &TPainelFiscalSv::novoCFOP);
    connect(btnSalvarCFOP, &QPushButton::clicked, this, &TPainelFiscalSv::salvaCFOP);
    connect(BtnCancelarCFOP, &QPushButton::clicked, this, [this] {
        m_cfop->Cancela();
        ajustaCFOP();
    });
    connect(BtnExcluirCFOP, &QPushButton::clicked, this, [this] {
        TentaCadastro(m_p, [this] { m_cfop->Exclui(); });
        ajustaCFOP();
    });
    connect(cxButton36, &QPushButton::clicked, this, [this] {
        if (!VerificaSalvarCFOP())
            return;
        executa([this](Janelas::Propriedades& job) { return m_logica->CFOPPadrao(job); });
    });

    auto* lay = new QVBoxLayout(w);
    lay->addWidget(nota);
    auto* meio = new QHBoxLayout;
    meio->addWidget(dbGridCFOP, 1);
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {BtnNovoCFOP, btnSalvarCFOP, BtnCancelarCFOP, BtnExcluirCFOP})
        botoes->addWidget(b);
    botoes->addStretch(1);
    meio->addLayout(botoes);
    lay->addLayout(meio, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(cxButton36);
    baixo->addStretch(1);
    lay->addLayout(baixo);
    ajustaCFOP();
    return w;
}

QWidget* TPainelFiscalSv::montaImpostos(bool bCofins)
{
    auto* w = cria<QWidget>(this, bCofins ? "TabCOFINS" : "TabPIS");
    const TImpostoSV impostos[2] = {bCofins ? TImpostoSV::COFINS : TImpostoSV::PIS,
                                    bCofins ? TImpostoSV::COFINSST : TImpostoSV::PISST};
    const char* nome = bCofins ? "COFINS" : "PIS";
    auto* lay = new QHBoxLayout(w);
    for (int k = 0; k < 2; ++k) {
        const TImpostoSV imposto = impostos[k];
        const int i = static_cast<int>(imposto);
        const QString sNome = QString::fromLatin1(nome) + (k ? QStringLiteral(" ST") : QString());
        const QString sNomeHifen = QString::fromLatin1(nome) + (k ? QStringLiteral("-ST") : QString());
        auto* coluna = new QVBoxLayout;
        auto* caixa = new QCheckBox(s("Usar ") + sNome + s(" padrão"), w);
        auto* padrao = CriaBotao(w, "", sNome + s(" Padrão"));
        auto* grupo = new QGroupBox(sNome, w);
        EdtSitu[i] = CriaSomenteLeitura(grupo, "");
        EdtTipo[i] = CriaSomenteLeitura(grupo, "");
        EdtAliq[i] = CriaSomenteLeitura(grupo, "", true);
        auto* definir = CriaBotao(grupo, "", QStringLiteral("Definir/Alterar"));
        auto* excluir = CriaBotao(grupo, "", QStringLiteral("Excluir"));
        auto* form = new QFormLayout;
        form->addRow(s("Situação Tributária:"), EdtSitu[i]);
        form->addRow(s("Tipo de Cálculo:"), EdtTipo[i]);
        form->addRow(s("Alíquota:"), EdtAliq[i]);
        auto* layGrupo = new QVBoxLayout(grupo);
        layGrupo->addLayout(form);
        auto* botoesGrupo = new QHBoxLayout;
        botoesGrupo->addWidget(definir);
        botoesGrupo->addWidget(excluir);
        botoesGrupo->addStretch(1);
        layGrupo->addLayout(botoesGrupo);
        auto* todos = CriaBotao(w, "", s("Usar em todos os serviços"));
        auto* desmarca =
            CriaBotao(w, "", s("Desmarcar a opção: usar %1 padrão em todos os serviços").arg(sNomeHifen));
        coluna->addWidget(caixa);
        coluna->addWidget(padrao, 0, Qt::AlignLeft);
        coluna->addWidget(grupo);
        coluna->addWidget(todos, 0, Qt::AlignLeft);
        coluna->addWidget(desmarca, 0, Qt::AlignLeft);
        coluna->addStretch(1);
        lay->addLayout(coluna, 1);

        // The system's control names, by tax.
        struct TNomes {
            QCheckBox** caixa;
            const char* sCaixa;
            QPushButton **padrao, **definir, **excluir, **todos, **desmarca;
            const char *sPadrao, *sDefinir, *sExcluir, *sTodos, *sDesmarca;
        };
        const TNomes nomes[4] = {
            {&chkPisPadrao, "chkPisPadrao", &cxButton8, &cxButton12, &cxButton13, &cxButton22, &cxButton26, "cxButton8",
             "cxButton12", "cxButton13", "cxButton22", "cxButton26"},
            {&chkPisSTPadrao, "chkPisSTPadrao", &cxButton9, &cxButton15, &cxButton14, &cxButton23, &cxButton27, "cxButton9",
             "cxButton15", "cxButton14", "cxButton23", "cxButton27"},
            {&chkCofinsPadrao, "chkCofinsPadrao", &cxButton11, &cxButton16, &cxButton17, &cxButton24, &cxButton28,
             "cxButton11", "cxButton16", "cxButton17", "cxButton24", "cxButton28"},
            {&chkCofinsSTPadrao, "chkCofinsSTPadrao", &cxButton10, &cxButton19, &cxButton18, &cxButton25, &cxButton29,
             "cxButton10", "cxButton19", "cxButton18", "cxButton25", "cxButton29"},
        };
        const TNomes& n = nomes[i];
        *n.caixa = caixa;
        caixa->setObjectName(QString::fromLatin1(n.sCaixa));
        const std::pair<QPushButton*, const char*> botoes[] = {
            {padrao, n.sPadrao}, {definir, n.sDefinir}, {excluir, n.sExcluir}, {todos, n.sTodos}, {desmarca, n.sDesmarca}};
        *n.padrao = padrao;
        *n.definir = definir;
        *n.excluir = excluir;
        *n.todos = todos;
        *n.desmarca = desmarca;
        for (const auto& [b, sNomeBotao] : botoes)
            b->setObjectName(QString::fromLatin1(sNomeBotao));
        EdtSitu[i]->setObjectName(QStringLiteral("EdtSitu%1").arg(i));
        EdtTipo[i]->setObjectName(QStringLiteral("EdtTipo%1").arg(i));
        EdtAliq[i]->setObjectName(QStringLiteral("EdtAliq%1").arg(i));

        connect(caixa, &QCheckBox::clicked, this, [this, imposto, caixa] { marcaPadrao(imposto, caixa); });
        connect(padrao, &QPushButton::clicked, this, [this, imposto] { abrePadrao(imposto); });
        connect(definir, &QPushButton::clicked, this, [this, imposto] { define(imposto); });
        connect(excluir, &QPushButton::clicked, this, [this, imposto] { exclui(imposto); });
        connect(todos, &QPushButton::clicked, this, [this, imposto] {
            executa([this, imposto](Janelas::Propriedades& job) { return m_logica->Marca(imposto, false, job); });
        });
        connect(desmarca, &QPushButton::clicked, this, [this, imposto] {
            executa([this, imposto](Janelas::Propriedades& job) { return m_logica->Marca(imposto, true, job); });
        });
    }
    return w;
}

QWidget* TPainelFiscalSv::montaTotal()
{
    auto* w = cria<QWidget>(this, "TabTotalTributos");
    EdtPorCntTrib = cria<TEditPercentual>(w, "EdtPorCntTrib");
    EdtPorCntTrib->DefineFormato(2, false);
    EdtFonteTrib = cria<QLineEdit>(w, "EdtFonteTrib");
    EdtFonteTrib->setValidator(new TValidadorMaiusculas(EdtFonteTrib));
    EdtFonteTrib->setToolTip(QStringLiteral("< Exemplo: IBPT >"));
    LimitaPelaColuna(EdtFonteTrib, m_p.DBAUTO(), QStringLiteral("TAB_CAD_SV"), QStringLiteral("CM_FONTE_TRIB"), 30);
    cxButton40 = botaoPainelFiscalSv(w, "cxButton40", "Definir de todos os serviços");
    auto* nota = new QLabel(s("Essa porcentagem serve para informar o valor aproximado dos tributos federais, estaduais e "
                              "municipais, conforme a lei DE OLHO NO IMPOSTO (12.741/2012)."),
                            w);
    nota->setWordWrap(true);
    auto* form = new QFormLayout;
    auto* layPorc = new QHBoxLayout;
    layPorc->addWidget(EdtPorCntTrib);
    layPorc->addWidget(new QLabel(QStringLiteral("%"), w));
    layPorc->addStretch(1);
    form->addRow(QStringLiteral("Total Aproximado de Tributos:"), layPorc);
    form->addRow(QStringLiteral("Fonte:"), EdtFonteTrib);
    auto* lay = new QVBoxLayout(w);
    lay->addWidget(nota);
    lay->addLayout(form);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cxButton40);
    botoes->addStretch(1);
    lay->addLayout(botoes);
    lay->addStretch(1);

    connect(EdtPorCntTrib, &QLineEdit::textEdited, this, [this](const QString& t) {
        double d = 0;
        if (m_mostrando || !Define)
            return;
        if (t.trimmed().isEmpty())
            Define("CM_POR_CNT_TRIB", QVariant());
        else if (EdtPorCntTrib->LeValor(d))
            Define("CM_POR_CNT_TRIB", d);
    });
    connect(EdtFonteTrib, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_mostrando && Define)
            Define("CM_FONTE_TRIB", t.toUpper());
    });
    connect(cxButton40, &QPushButton::clicked, this, [this] {
        executa([this](Janelas::Propriedades& job) { return m_logica->TributosAproximados(job); });
    });
    return w;
}

// ---- showing -----------------------------------------------------------------------------------

void TPainelFiscalSv::carregaListaServicos()
{
    auto* modelo = static_cast<QStandardItemModel*>(CmbListaSv->model());
    modelo->removeRows(0, modelo->rowCount());
    for (const TItemLcSv& item : m_logica->ListaServicos())
        modelo->appendRow({new QStandardItem(item.sCodigo), new QStandardItem(item.sDescricao)});
    modelo->setHorizontalHeaderLabels({s("Código"), s("Descrição")});
}

void TPainelFiscalSv::Mostra()
{
    m_mostrando = true;
    const auto numero = [this](const char* coluna, const char* formato = "#0.00") {
        const QVariant v = m_sv.Valor(QString::fromLatin1(coluna));
        return v.isNull() ? QString() : Texto::FormatFloat(QString::fromLatin1(formato), v.toDouble());
    };
    const auto linha = [](QLineEdit* e, const QString& t) {
        if (!e->hasFocus() && e->text() != t)
            e->setText(t);
    };
    DbedtNomeFiscal->setText(m_sv.Texto(QStringLiteral("CM_NOM_SV")));
    CmbTribISSQN->setCurrentIndex(indicePainelFiscalSv(CmbTribISSQN, m_sv.Texto(QStringLiteral("CM_SOT_TRIB_ISSQN")).trimmed()));
    linha(EdtAliqISS, numero("CM_VAL_ALQ", "00.00"));
    const QString lista = m_sv.Texto(QStringLiteral("CM_COD_LST_SV")).trimmed();
    if (!CmbListaSv->lineEdit()->hasFocus() && CmbListaSv->currentText() != lista) {
        CmbListaSv->setCurrentIndex(CmbListaSv->findText(lista));
        CmbListaSv->setEditText(lista);
    }
    const auto inteiro = [this](const char* coluna) {
        const QVariant v = m_sv.Valor(QString::fromLatin1(coluna));
        return v.isNull() ? QVariant() : QVariant(v.toInt());
    };
    CmbIndISS->setCurrentIndex(indicePainelFiscalSv(CmbIndISS, inteiro("CM_IND_ISS_SV")));
    CmbIncentivo->setCurrentIndex(indicePainelFiscalSv(CmbIncentivo, inteiro("CM_IND_INCENT_SV")));
    linha(EdtCodSvNFE, m_sv.Texto(QStringLiteral("CM_COD_SV_NFE")));
    linha(EdtNumProc, m_sv.Texto(QStringLiteral("CM_NUM_PROC_SV")));
    linha(EdtNbs, m_sv.Texto(QStringLiteral("CM_NBS")));
    linha(EdtIndOp, m_sv.Texto(QStringLiteral("CM_IND_OP")));
    ofereceIndOp(lista);
    linha(EdtPorCntTrib, numero("CM_POR_CNT_TRIB"));
    linha(EdtFonteTrib, m_sv.Texto(QStringLiteral("CM_FONTE_TRIB")));
    QCheckBox* caixas[4] = {chkPisPadrao, chkPisSTPadrao, chkCofinsPadrao, chkCofinsSTPadrao};
    for (int i = 0; i < 4; ++i)
        caixas[i]->setChecked(m_sv.Texto(QString::fromLatin1(kColunasPadraoPainelFiscalSv[i])).trimmed() == QLatin1String("S"));
    m_mostrando = false;
}

void TPainelFiscalSv::ListaICMS()
{
    TentaCadastro(m_p, [this] {
        for (int i = 0; i < 4; ++i) {
            const TResumoPisCofinsSV r = m_logica->Resumo(static_cast<TImpostoSV>(i));
            EdtSitu[i]->setText(r.sSituacao);
            EdtTipo[i]->setText(r.bExiste ? r.sTipo : QString());
            EdtAliq[i]->setText(r.bExiste ? r.sAliquota : QString());
        }
        const int cod = m_sv.Estado() == TCadSv::TEstado::Inserindo ? 0 : m_sv.Codigo();
        m_cfop->Carrega(cod);
    });
    ajustaCFOP();
}

// ---- CFOP rows ---------------------------------------------------------------------------------

void TPainelFiscalSv::ajustaCFOP()
{
    const bool pendente = m_cfop->Pendente();
    BtnNovoCFOP->setEnabled(!pendente);
    BtnExcluirCFOP->setEnabled(!pendente);
    btnSalvarCFOP->setEnabled(pendente);
    BtnCancelarCFOP->setEnabled(pendente);
}

void TPainelFiscalSv::focaCFOP()
{
    // A refused row is shown on its page, the grid on the column in question.
    if (MostraAba)
        MostraAba();
    PageTributacao->setCurrentIndex(1);
    const QString campo = m_cfop->CampoRecusado();
    QryCFOP->FocaAtual(dbGridCFOP, campo == QLatin1String("CM_DES_CRI") ? 1 : 0);
}

void TPainelFiscalSv::novoCFOP()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_cfop->Novo(); });
    ajustaCFOP();
    if (ok) {
        QryCFOP->FocaAtual(dbGridCFOP, 0);
        dbGridCFOP->edit(dbGridCFOP->currentIndex());
    }
}

void TPainelFiscalSv::salvaCFOP()
{
    dbGridCFOP->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_cfop->Salva(); });
    ajustaCFOP();
    if (!ok)
        focaCFOP();
}

bool TPainelFiscalSv::CFOPPendente() const
{
    return m_cfop->Pendente();
}

bool TPainelFiscalSv::VerificaSalvarCFOP()
{
    dbGridCFOP->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_cfop->VerificaSalvar(); });
    ajustaCFOP();
    if (!ok)
        focaCFOP();
    return ok;
}

// ---- PIS and COFINS ----------------------------------------------------------------------------

void TPainelFiscalSv::marcaPadrao(TImpostoSV imposto, QCheckBox* caixa)
{
    TentaCadastro(m_p, [&] { m_logica->MarcaPadrao(imposto, caixa->isChecked()); });
    if (Atualiza)
        Atualiza();
    Mostra();
}

void TPainelFiscalSv::abrePadrao(TImpostoSV imposto)
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->AntesDoPadrao(); });
    if (Atualiza)
        Atualiza();
    if (!ok)
        return;
    Janelas::AbreModalEsmaecido(TFiscalSv::DialogoPadrao(imposto).Classe(), m_p, this);
    ListaICMS();
}

void TPainelFiscalSv::define(TImpostoSV imposto)
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->AntesDeDefinir(imposto); });
    if (Atualiza)
        Atualiza();
    if (!ok)
        return;
    Janelas::AbreModalEsmaecido(TFiscalSv::DialogoServico(imposto).Classe(), m_p, this, {{"iCodEst", m_sv.Codigo()}});
    ListaICMS();
}

void TPainelFiscalSv::exclui(TImpostoSV imposto)
{
    TentaCadastro(m_p, [&] { m_logica->Exclui(imposto); });
    if (Atualiza)
        Atualiza();
    ListaICMS();
}

void TPainelFiscalSv::executa(const std::function<bool(Janelas::Propriedades&)>& prepara)
{
    Janelas::Propriedades job;
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = prepara(job); });
    if (Atualiza)
        Atualiza();
    if (ok) {
        // A data-repair window that does not know the job would close having done nothing: it is
        // told as not available, never as "Processo concluído.".
        const std::unique_ptr<QDialog> manut = Janelas::CriaModal(QStringLiteral("TFrmManut"), m_p, window(), job);
        if (manut && manut->metaObject()->indexOfProperty(job.first().first) < 0)
            m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
        else if (manut) {
            // A job that failed was told by the window, which closes rejected and changed nothing.
            const bool bFeito = manut->exec() == QDialog::Accepted;
            TentaCadastro(m_p, [this, bFeito] { m_logica->Concluido(bFeito); });
            if (Atualiza)
                Atualiza();
        }
    }
    ListaICMS();
}
