/*
 * Sets up the street-type window as an editable grid of two columns, the text to look for and its
 * abbreviation, over a register object the window itself owns.
 */
#include "customers/FrmTrataTipoLogradouro.h"

#include "context/Janelas.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

REGISTRA_JANELA(TFrmTrataTipoLogradouro);

namespace {
// The abbreviation lands in 3-character address columns: the editor takes no more.
class TEditorSigla : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base delegate chooses the editor from the cell's data; the limit is set only when that
    // turns out to be a line edit, and anything else is returned as it came.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(3);
        return w;
    }
};
} // namespace

TFrmTrataTipoLogradouro::TFrmTrataTipoLogradouro(TDMPrincipal& principal, QWidget* parent)
    : TFrmTrataTipoLogradouro(principal, std::make_unique<TTrataTipoLogradouro>(principal), parent)
{
}

// The base gets *tipos before m_tipos takes the pointer over; moving a unique_ptr leaves the
// object where it is, so the base's reference stays good.
TFrmTrataTipoLogradouro::TFrmTrataTipoLogradouro(TDMPrincipal& principal, std::unique_ptr<TTrataTipoLogradouro> tipos,
                                                 QWidget* parent)
    : TFrmCadastroGrade(principal, *tipos,
                        {{QStringLiteral("CM_DES_CRI"), QStringLiteral("Quando encontrar o Texto")},
                         {QStringLiteral("CM_SIGLA"), QStringLiteral("Tipo de Logradouro")}},
                        [] {
                            TFrmCadastroGrade::TOpcoes o;
                            o.bExcluir = false;
                            return o;
                        }(),
                        parent),
      m_tipos(std::move(tipos))
{
    setObjectName(QStringLiteral("FrmTrataTipoLogradouro"));
    setWindowTitle(QStringLiteral("TRATAMENTO - TIPO DE LOGRADOURO"));
    // The view does not take ownership of a delegate, so Grade is also its parent and frees it.
    Grade->setItemDelegateForColumn(Modelo->ColunaDe(QStringLiteral("CM_SIGLA")), new TEditorSigla(Grade));
    Grade->horizontalHeader()->setStretchLastSection(true);
    Abre();
}
