#pragma once
// The professional picker's work (TFrmSelProf): the professionals still employed (no dismissal
// date) whose name or nickname contains ("Tem") or begins with ("Começa Com") the text typed,
// by name, with section and department. The window hands the professional chosen to its opener.
#include <QList>
#include <QString>

#include <optional>

class TDMPrincipal;

class TSelProf {
public:
    explicit TSelProf(TDMPrincipal& principal) : m_p(principal) {}

    struct TProfissional {
        int iCodigo = -1;                                // CODIGO
        QString sNome, sApelido, sSecao, sDepartamento; // "Nome", "Apelido", "Seção", "Departamento"
    };
    // The text as typed (upper case, blanks kept); blank after trimming: every one.
    QList<TProfissional> Filtra(const QString& sTexto, bool bComecaCom);
    // The professional of the row chosen; an empty list gives "Nenhum profissional na grade para
    // ser selecionado." and nothing.
    std::optional<int> Seleciona(const QList<TProfissional>& lista, int iLinha);

private:
    TDMPrincipal& m_p;
};
