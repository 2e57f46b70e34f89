#pragma once
// The PIS/COFINS summary's print and PDF (layout "ResumoPisCofins"): the trade name, when it was
// made, the period and one line per situation code and rate.
#include <QDate>
#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMResumoPisCofins {
public:
    explicit TFrmDMResumoPisCofins(TDMPrincipal& principal);
    ~TFrmDMResumoPisCofins();

    QDate dDataIni, dDataFim;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    // ".PDF" added when the path has no ".pdf"; asks before replacing a file there.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
