// The pages of the NF-e window put together, and the header fields bound to their columns.
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>


// Puts the window together: it builds each page, adds it as a tab and lays the command bar above
// the tabs. Header fields are bound through m_campos, where each entry holds a column, a function
// that shows it and a function that collects it. The collecting functions write to the header only
// when the value differs, so an untouched field does not mark a change. Entries are added while
// the pages are built, so the fields must exist before the document is shown or collected.
void TFrmNovoPrepNFE::montaPaginas()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(s("PageControl"));
    // Twelve pages side by side on a 1024 x 768 screen.
    PageControl->setStyleSheet(s("QTabBar::tab { padding: 4px 2px; font-size: 8pt; }"));
    // Stores the page in the window's field, names it and adds it. Tabs appear in the order of
    // these calls, so moving a call moves the tab.
    const auto pagina = [&](QWidget*& w, const char* nome, const QString& titulo, QWidget* conteudo) {
        w = conteudo;
        w->setObjectName(QString::fromLatin1(nome));
        PageControl->addTab(w, titulo);
    };
    pagina(TabDestRemet, "TabDestRemet", s("DESTIN / REMET"), montaDestinatario());
    pagina(TabRetEnt, "TabRetEnt", s("RETIRADA/ENTREGA"), montaLocais());
    pagina(TabProdutos, "TabProdutos", s("PRODUTOS"), montaLinhas(false));
    pagina(TabServicos, "TabServicos", s("SERVIÇOS"), montaLinhas(true));

    pagina(TabTransporte, "TabTransporte", s("TRANSPORTE/FRETE"), montaTransporte());
    pagina(TabNFe, "TabNFe", s("NF-e"), montaNFe());
    pagina(TabPagamento, "TabPagamento", s("PAGAMENTO"), montaPagamento());
    pagina(TabTotais, "TabTotais", s("TOTAIS"), montaTotais());
    pagina(TabPreVisu, "TabPreVisu", s("PRÉ-VISUALIZAÇÃO"), montaPreVisu());
    {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        ChkRefECF = new QCheckBox(s("Referenciar cupom fiscal"), w);
        ChkRefECF->setObjectName(s("ChkRefECF"));
        f->addRow(ChkRefECF);
        // Only S ticks the box; any other content, blank included, shows it unticked.
        m_campos.append({s("CM_REF_ECF"),
                         [this] { ChkRefECF->setChecked(m_prep->Documento().Cabecalho().Texto(s("CM_REF_ECF")).trimmed() == s("S")); },
                         [this] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             const QString v = ChkRefECF->isChecked() ? s("S") : s("N");
                             // Compared before writing. An unticked box over an empty column does
                             // count as a difference, and N is written.
                             if (cab.Texto(s("CM_REF_ECF")).trimmed() != v)
                                 cab.Define(s("CM_REF_ECF"), v);
                         }});
        ligaEdicao(ChkRefECF);
        const auto inteiro = [&](QLineEdit*& e, const char* nome, const QString& sColuna) {
            e = new QLineEdit(w);
            e->setObjectName(QString::fromLatin1(nome));
            // Nine digits at most keep the number inside a 32-bit int, so the toInt calls below
            // cannot overflow.
            e->setValidator(new QIntValidator(0, 999999999, e));
            // The lambdas copy the pointer held by e, not the reference parameter, so they stay
            // valid after inteiro returns.
            m_campos.append({sColuna,
                             [this, e, sColuna] {
                                 const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                                 // A null column shows as an empty field and not as 0, so a number
                                 // never given can be told from a typed zero.
                                 e->setText(cab.Nulo(sColuna) ? QString() : QString::number(cab.Inteiro(sColuna)));
                             },
                             [this, e, sColuna] {
                                 TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                                 const QString t = e->text().trimmed();
                                 // Null and zero are kept apart. A null column with an empty field
                                 // is left alone, and with 0 typed it becomes 0. A column holding
                                 // 12 is left alone for 12 or 012, and becomes null when the field
                                 // is emptied.
                                 if (t.isEmpty() ? !cab.Nulo(sColuna) : (cab.Nulo(sColuna) || cab.Inteiro(sColuna) != t.toInt()))
                                     cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t.toInt()));
                             }});
            ligaEdicao(e);
        };
        inteiro(EdtNumCOO, "EdtNumCOO", s("CM_NUM_COO_ECF"));
        inteiro(EdtNumSeqECF, "EdtNumSeqECF", s("CM_NUM_SEQ_ECF"));
        f->addRow(s("Nº COO:"), EdtNumCOO);
        f->addRow(s("Nº sequencial do ECF:"), EdtNumSeqECF);
        pagina(TabCupom, "TabCupom", s("CUPOM FISCAL"), w);
    }
    pagina(TabNFeRef, "TabNFeRef", s("NF-e REFERENCIADA"), montaNFeRef());
    pagina(TabValidacao, "TabValidacao", s("VALIDAÇÃO"), montaValidacao());

    QHBoxLayout* barra = montaBarra();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    // The stretch gives the pages all the spare height, and the bar keeps its own.
    lay->addWidget(PageControl, 1);
}

QWidget* TFrmNovoPrepNFE::montaLocais()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // Builds one place group, with its tick, button and label, and binds the tick to the column
    // sFlag.
    const auto grupo = [&](const char* nomeGrupo, const QString& titulo, QCheckBox*& chk, const char* nomeChk,
                           QPushButton*& btn, const char* nomeBtn, QLabel*& lbl, const char* nomeLbl, const QString& sFlag) {
        auto* g = new QGroupBox(titulo, w);
        g->setObjectName(QString::fromLatin1(nomeGrupo));
        auto* gl = new QVBoxLayout(g);
        chk = new QCheckBox(titulo, g);
        chk->setObjectName(QString::fromLatin1(nomeChk));
        btn = Botao(g, nomeBtn, s("Cadastro de Locais/Selecionar"));
        lbl = new QLabel(g);
        lbl->setObjectName(QString::fromLatin1(nomeLbl));
        auto* linha = new QHBoxLayout;
        linha->addWidget(chk);
        linha->addWidget(btn);
        linha->addStretch();
        gl->addLayout(linha);
        gl->addWidget(lbl);
        v->addWidget(g);
        // A local copy of the pointer for the lambda below, since chk is a reference to the
        // window's field.
        QCheckBox* c = chk;
        // The showing function is empty: this entry only collects. The tick has to be set from the
        // document by other code before the fields are collected, or an unticked box writes N over
        // a stored S.
        m_campos.append({sFlag, [] {},
                         [this, c, sFlag] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             const QString sValor = c->isChecked() ? s("S") : s("N");
                             if (cab.Texto(sFlag).trimmed() != sValor)
                                 cab.Define(sFlag, sValor);
                         }});
        ligaEdicao(chk);
    };
    grupo("GrpLocEntrega", s("LOCAL DE ENTREGA"), ChkLocEntrega, "ChkLocEntrega", BtnCadLocEntrega, "BtnCadLocEntrega",
          LblLocEntrega, "LblLocEntrega", s("CM_LOC_ENTRG"));
    grupo("GrpLocRetirada", s("LOCAL DE RETIRADA"), ChkLocRetirada, "ChkLocRetirada", BtnCadLocRetira, "BtnCadLocRetira",
          LblLocRetirada, "LblLocRetirada", s("CM_LOC_RETIR"));
    v->addStretch();
    connect(BtnCadLocEntrega, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCadLocEntregaClick);
    connect(BtnCadLocRetira, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCadLocRetiraClick);
    return w;
}

// Makes a header text field already named and bound to its column, for the page builders to place
// in their layouts.
QLineEdit* TFrmNovoPrepNFE::textoCabecalho(const char* nome, const QString& sColuna, int iMax)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    // Zero or less leaves the line edit at Qt's own default limit.
    if (iMax > 0)
        e->setMaxLength(iMax);
    m_campos.append({sColuna, [this, e, sColuna] { e->setText(m_prep->Documento().Cabecalho().Texto(sColuna)); },
                     [this, e, sColuna] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QString t = e->text();
                         // Read-only fields are shown but never collected. The text is compared
                         // untrimmed, so an added space counts as a change, and an emptied field
                         // is stored as null and not as empty text.
                         if (!e->isReadOnly() && t != cab.Texto(sColuna))
                             cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t));
                     }});
    ligaEdicao(e);
    return e;
}
