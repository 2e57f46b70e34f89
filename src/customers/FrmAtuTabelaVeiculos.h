#pragma once
// "ATUALIZAR TABELA DE VEÍCULOS DO SISTEMA": the makers of the maker's online vehicle table with
// ticks, the kinds to bring, and the update with its progress (work in TAtuTabelaVeiculos).
#include "customers/AtuTabelaVeiculos.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class IFonteVeiculos;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TDMPrincipal;

// The makers grid with a tick column that both online update windows show.
namespace GradeMontadoras {
void Preenche(QStandardItemModel& modelo, const QStringList& montadoras, bool bMarcadas);
QStringList Marcadas(const QStandardItemModel& modelo);
void MarcaTodas(QStandardItemModel& modelo, bool bMarcar);
} // namespace GradeMontadoras

class TFrmAtuTabelaVeiculos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtuTabelaVeiculos(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmAtuTabelaVeiculos() override;

    QGroupBox* GrpMontadoras = nullptr;
    QTableView* GrdMontadoras = nullptr;
    QStandardItemModel* MdlMontadoras = nullptr;
    QPushButton* BtnMarcarTodas = nullptr;
    QPushButton* BtnDesmarcarTodas = nullptr;
    QGroupBox* GrpTipos = nullptr;
    QCheckBox* ChkCarros = nullptr;
    QCheckBox* ChkMotos = nullptr;
    QCheckBox* ChkCaminhoes = nullptr;
    QLabel* LblNota = nullptr;
    QLabel* LblStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnAtualizar = nullptr;
    QTimer* TimerConecta = nullptr;

    // The ticked makers, in the grid's order.
    QStringList MontadorasMarcadas() const;
    TAtuTabelaVeiculos& Atualizacao() { return *m_atu; }

public slots:
    void TimerConectaTimer();
    void BtnAtualizarClick();
    void BtnMarcarTodasClick();
    void BtnDesmarcarTodasClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<IFonteVeiculos> m_fonte;
    std::unique_ptr<TAtuTabelaVeiculos> m_atu;
    bool m_mostrada = false;
};
