#pragma once
// "AGENDA DE SERVIÇO": up to 15 days side by side, each a column of half hours from 06:00 to
// 23:00 (TAgendaDia) with its events drawn over their times, overlapping ones side by side
// (TAgenda::Coloca). Filters: one professional (TFrmSelProf) and "Ocultar CONCLUÍDOS". A click
// on a free slot or the menu "Criar novo evento" makes an event, a click on an event's text opens
// it (TFrmEvento); the agenda is drawn again after each.
#include "services/Agenda.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class TDMPrincipal;
class TFrmAgendaServicos;

// One day column: made by Carregar for each day, it draws its slots and events in the area.
class TAgendaDia {
public:
    TAgendaDia(const QDate& dia, int iPosicao);
    QDate data;
    int posicao = 1;
    QString titulo; // "14 - SEGUNDA-FEIRA"

    static const int kLargura = 452, kAltura = 1016;
    static const int kLarguraCliente = kLargura - 4, kAlturaCliente = kAltura - 16;

    // The column in `area`, filled with the day's events as the window's filters show them.
    QGroupBox* Imprime(QWidget* area, TFrmAgendaServicos& janela);
    // One event box (sHora is not used).
    QWidget* CriaEvento(QGroupBox* groupbox, int iCodPK, const QString& sStatus, const QString& sDescricao,
                        const QString& sHora, int iPosicao, int iConcorrencia, const QTime& horafim, const QTime& horaini);

private:
    TFrmAgendaServicos* m_janela = nullptr;
};

class TFrmAgendaServicos : public QDialog {
    Q_OBJECT
    friend class TAgendaDia;

public:
    explicit TFrmAgendaServicos(TDMPrincipal& principal, QWidget* pai = nullptr);

    QDateEdit* DateIni = nullptr; // "De:"
    QDateEdit* DateFim = nullptr; // "Até:"
    QLineEdit* EdtProfissional = nullptr; // "TODOS"
    QToolButton* BtnProfissional = nullptr;
    QToolButton* BtnRemoveProf = nullptr; // "Remover profissional"
    QCheckBox* ChkOcultar = nullptr;      // "Ocultar CONCLUÍDOS"
    QToolButton* BtnNovoEvento = nullptr; // "Criar novo evento"
    QMenu* PopNovo = nullptr;
    QGroupBox* GrpAgenda = nullptr;       // "AGENDA"
    QScrollArea* Area = nullptr;
    QPushButton* BtnCarregar = nullptr;

    // The day columns drawn by the last load, and their event boxes (tagged "iCodPK").
    QList<QGroupBox*> Colunas() const;
    QList<QWidget*> Eventos(QGroupBox* coluna) const;

public slots:
    void Carregar();
    // The event window for a new event of that kind, or for the event iCodEvento.
    void AbreEvento(TAgenda::TTipo tipo, int iCodEvento = -1);
    void TextoClick(int iCodPK);
    void BtnProfissionalClick();
    void BtnRemoveProfClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The pickers' check: true when the period may be drawn; otherwise its notice and both dates
    // back to today and tomorrow.
    bool verificaPeriodo(bool bDoInicio);
    void periodoPadrao();
    void desenhaRegua(QWidget* area);

    TDMPrincipal& m_p;
    TAgenda m_agenda;
    int iCodProfissional = 0;
    bool m_mostrada = false;
    bool m_verificando = false;
};
