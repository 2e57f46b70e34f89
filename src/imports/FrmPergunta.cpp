/*
 * Shows a part already in stock above the part from the file that has the same code, and turns the
 * button pressed into a number from 1 to 4 in iResposta. One lambda builds both groups and fills
 * the label members; the import window runs the dialog with exec() and reads iResposta afterwards.
 */
#include "imports/FrmPergunta.h"

#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPergunta::TFrmPergunta(const TPecaPergunta& noEstoque, const TPecaPergunta& noArquivo, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    setObjectName(s("FrmPergunta"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Foi encontrado um código de peça no arquivo que está sendo importado que é igual ao de uma "
                                "peça ja cadastrada em seu estoque."),
                              this));
    lay->addWidget(new QLabel(s("Escolha uma das opções:"), this));
    lay->addWidget(new QLabel(s("Peças substituidas não sofrem alteração na quantidade de entradas, saidas e qtde. em estoque."),
                              this));
    // The QLabel** parameters let one body fill two different sets of members, and n1 to n5 give
    // each label its own object name. It captures locals by reference, which holds because it is
    // called only inside this constructor.
    auto grupo = [&](const QString& titulo, const TPecaPergunta& p, bool bArquivo, const char* n1, const char* n2,
                     const char* n3, const char* n4, const char* n5, QLabel** l1, QLabel** l2, QLabel** l3, QLabel** l4,
                     QLabel** l5) {
        auto* g = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(g);
        // Only the file's group replaces a blank: a code of "  " there reads "não carregado",
        // while the stock group shows it as it is. Description and supplier code do not pass
        // through here.
        auto mostra = [&](const QString& v) { return bArquivo && v.trimmed().isEmpty() ? s("não carregado") : v; };
        auto rot = [&](const char* nome, const QString& texto) {
            auto* l = new QLabel(texto, g);
            l->setObjectName(QString::fromLatin1(nome));
            return l;
        };
        // The assignment inside the call gives the form row and the member the same label.
        f->addRow(s("Descrição:"), *l1 = rot(n1, p.sDescr));
        f->addRow(s("Cód. Montadora:"), *l2 = rot(n2, mostra(p.sCodMont)));
        f->addRow(s("Cód. Loja:"), *l3 = rot(n3, mostra(p.sCodLoja)));
        f->addRow(s("Cód. Fornecedor:"), *l4 = rot(n4, p.sCodFor));
        f->addRow(s("Cód. Barras:"), *l5 = rot(n5, mostra(p.sCodBarra)));
        lay->addWidget(g);
    };
    grupo(s("  NO SEU ESTOQUE  "), noEstoque, false, "lblDescr", "LblCodMont", "lblCodLoja", "LblCodFor", "lblCodbarra",
          &lblDescr, &LblCodMont, &lblCodLoja, &LblCodFor, &lblCodbarra);
    grupo(s("  NO ARQUIVO DE IMPORTAÇÃO  "), noArquivo, true, "lblDescrImport", "lblCodMontImport", "lblCodLojaImport",
          "LblCodForImport", "LblCodBarraImport", &lblDescrImport, &lblCodMontImport, &lblCodLojaImport, &LblCodForImport,
          &LblCodBarraImport);
    auto* botoes = new QGridLayout;
    BtnNaoImport = CriaBotao(this, "BtnNaoImport", s("Não importar essa peça"));
    BitBtn2 = CriaBotao(this, "BitBtn2", s("\"Não importar\" para todas"));
    BitBtn1 = CriaBotao(this, "BitBtn1", s("Substituir essa peça"));
    BitBtn3 = CriaBotao(this, "BitBtn3", s("\"Substituir\" para todas"));
    botoes->addWidget(BtnNaoImport, 0, 0);
    botoes->addWidget(BitBtn2, 0, 1);
    botoes->addWidget(BitBtn1, 1, 0);
    botoes->addWidget(BitBtn3, 1, 1);
    lay->addLayout(botoes);
    int n = 1;
    // The position in this list is the answer the import receives, 1 for BtnNaoImport up to 4 for
    // BitBtn3. Reordering it would change what each button does.
    for (QPushButton* b : {BtnNaoImport, BitBtn2, BitBtn1, BitBtn3}) {
        // A copy for each button, captured by value: n goes on changing in the loop and is gone
        // when the constructor ends, long before a click.
        const int resposta = n++;
        connect(b, &QPushButton::clicked, this, [this, resposta] {
            iResposta = resposta;
            accept();
        });
    }
}
