#pragma once
// "Todos os clientes": the list of the registered customers (TodosCli), all of them, the active or
// the inactive ones, by name; the reserved customer 1 is never listed. Printed from its preview
// or written as a PDF.
#include <QList>
#include <QString>
#include <QVariantMap>

class QWidget;
class TDMPrincipal;

class TFrmDMTodosCli {
public:
    enum class TSelecao { Todos, Ativos, Inativos };
    explicit TFrmDMTodosCli(TDMPrincipal& principal);

    // Qrycli: the customers of that selection (database errors raise TErroBanco).
    void AbreQrycli(TSelecao selecao);
    const QList<QVariantMap>& Qrycli() const { return m_cli; }

    bool Imprimir(QWidget* pai = nullptr);
    // ".PDF" appended when missing; an existing file is replaced only when the user agrees. True
    // when the file is there afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
    QList<QVariantMap> m_cli;
};
