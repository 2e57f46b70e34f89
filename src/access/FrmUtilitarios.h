#pragma once
// "UTILITÁRIOS": the maintenance actions the shop runs with the maker's support. "Manutenções"
// pops its items up (TUtilitarios holds their passwords, questions, jobs and log lines); the
// window closes with kExecutarTodas when "Executar Todas" was chosen, and the launcher's
// "Utilitarios" then runs the sequence.
#include <QDialog>

class QMenu;
class QPushButton;
class TDMPrincipal;
class TUtilitarios;

class TFrmUtilitarios : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUtilitarios(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmUtilitarios() override;

    // The result the window closes with after "Executar Todas".
    static constexpr int kExecutarTodas = 2;

    QPushButton* BtnManutencoes = nullptr;
    QMenu* PopManutencoes = nullptr;

public slots:
    // One item of "Manutenções" by its caption.
    void ExecutaItem(const QString& sTitulo);

private:
    TDMPrincipal& m_p;
    TUtilitarios* m_logica = nullptr;
};
