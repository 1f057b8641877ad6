#!/usr/bin/env python3
"""Old against new engine libraries over generated inputs, every output byte but the timing lines.

    python3 bench/compara_motores.py <old program folder> <new program folder> [<work folder>]

A program folder holds libUHF.so, libTovin.so, libKavro.so, libMorvik.so, libZelvar.so and
idioma.lng (build/bin, or a copy of another revision's). The inputs (490, seeded, so the same
on every run) cover the five engines: every neutral atom and random neutral atoms, cations and
single excitations in double zeta, perturbed exponents, diffuse user functions, every task
(energies, radial and angular drawings, the coefficient run) and print option, and the product
engines' Xe inputs with perturbed exponents and coefficients. Each engine runs all its inputs in
one process per folder; Res, Dib and COF are kept with the timing lines masked and compared
byte for byte. Prints each differing input and the totals; exits 1 when any differs.
"""
import ctypes, os, random, shutil, subprocess, sys, tempfile

FUENTES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MOTORES = ("UHF", "Tovin", "Kavro", "Morvik", "Zelvar")
rng = random.Random(3737)

SUBCAPAS = [("1s", 1, 1, 0, 0), ("2s", 2, 1, 0, 1), ("2p", 3, 3, 1, 1), ("3s", 6, 1, 0, 2), ("3p", 7, 3, 1, 2),
            ("3d", 10, 5, 4, 2), ("4s", 15, 1, 0, 3), ("4p", 16, 3, 1, 3), ("4d", 19, 5, 4, 3), ("5s", 24, 1, 0, 4),
            ("5p", 25, 3, 1, 4)]
ORDEN_TABLA = ["1s", "2s", "2p", "3s", "3p", "3d", "4s", "4p", "4d", "5s", "5p"]  # subshell index 1..11
LLENADO = ["1s", "2s", "2p", "3s", "3p", "4s", "3d", "4p", "5s", "4d", "5p"]
CAP = {s[0]: 2 * s[2] for s in SUBCAPAS}

DZ = {}
for linea in open(os.path.join(FUENTES, 'resources/bases/dz1974.tsv')):
    if linea.startswith("#") or not linea.strip() or not linea.split()[0].isdigit():
        continue
    c = linea.split()
    DZ.setdefault(int(c[0]), {})[c[1]] = (c[2], c[3])


def fundamental(z):
    occ, q = {}, z
    for s in LLENADO:
        occ[s] = min(q, CAP[s])
        q -= occ[s]
    return occ


def quita_electrones(occ, k):
    occ = dict(occ)
    for s in reversed(LLENADO):
        while k > 0 and occ[s] > 0:
            occ[s] -= 1
            k -= 1
    return occ


def excita(occ):
    """Moves one electron from an occupied subshell to a later one with room."""
    occ = dict(occ)
    llenas = [s for s in LLENADO if occ[s] > 0]
    origen = rng.choice(llenas[-2:])
    destinos = [s for s in LLENADO[LLENADO.index(origen) + 1:] if occ[s] < CAP[s]][:3]
    if not destinos:
        return occ, False
    occ[origen] -= 1
    occ[rng.choice(destinos)] += 1
    return occ, True


def banderas(occ):
    alfa, beta = [0] * 27, [0] * 27
    for nombre, slot, norb, _, _ in SUBCAPAS:
        e = occ.get(nombre, 0)
        for m in range(norb):
            alfa[slot - 1 + m] = 1 if m < e else 0
            beta[slot - 1 + m] = 1 if m < e - norb else 0
    f = lambda v: ' ' + ''.join(f'{x} ' for x in v)
    return f(alfa), f(beta)


TAREAS_ATOMO = ["CALCULAR ENERGIA", "DIBUJAR DISTRIBUCION RADIAL", "DIBUJAR DISTRIBUCION RADIAL",
                "DIBUJAR DISTRIBUCION ANGULAR"]
TAREAS_ORBITAL = ["CALCULAR ENERGIA", "DIBUJAR DISTRIBUCION RADIAL", "DIBUJAR FUNCION RADIAL",
                  "DIBUJAR FUNCION RADIAL", "DIBUJAR FUNCION ANGULAR", "DIBUJAR DISTRIBUCION ANGULAR"]


def tarea(occ, coeficientes=False):
    llenas = [s for s in ORDEN_TABLA if occ.get(s, 0) > 0]
    if coeficientes and rng.random() < 0.15:
        return "CALCULAR COEFICIENTES", "ATOMO COMPLETO"
    if rng.random() < 0.5:
        return rng.choice(TAREAS_ATOMO), "ATOMO COMPLETO"
    return rng.choice(TAREAS_ORBITAL), "ORBITAL " + rng.choice(llenas)


def fmt(x):
    s = f'{x:.6g}'
    return s


def uhf(z, carga, occ, excitado, perturba, difusas, opciones, unidades, iter_conv):
    exps = {}
    for s in DZ[z]:
        e1, e2 = DZ[z][s]
        if perturba:
            e1 = fmt(float(e1) * (1 + rng.uniform(-0.03, 0.03)))
            e2 = fmt(float(e2) * (1 + rng.uniform(-0.03, 0.03)))
        exps[s] = (e1, e2)
    # a subshell occupied by an excitation but missing from the table gets a small exponent
    for s in ORDEN_TABLA:
        if occ.get(s, 0) > 0 and s not in exps:
            exps[s] = (fmt(rng.uniform(0.4, 1.2)), fmt(rng.uniform(0.15, 0.5)))
    base = []
    for lista in range(2):
        for nombre, slot, norb, cod0, pot in SUBCAPAS:
            if nombre not in exps:
                continue
            for m in range(norb):
                base.append(f'{pot}  {exps[nombre][lista]}  {cod0 + m}')
    tipo = 3
    titulo = "UHF (DZ de Roetti y Clementi (1974))"
    if difusas:
        tipo, titulo = 4, "UHF"
        for nombre, slot, norb, cod0, pot in SUBCAPAS:
            if nombre in exps and rng.random() < 0.35:
                a = fmt(rng.uniform(0.02, 0.12))
                for m in range(norb):
                    base.append(f'{pot}  {a}  {cod0 + m}')
    t, alc = tarea(occ, True)
    a, b = banderas(occ)
    lineas = [titulo, unidades, f' {z} ', f' {carga} ', f' {1 if excitado else 0}', t, alc, a, b, f' {tipo} ',
              f' {len(base)} '] + base + [iter_conv, '  '.join(str(o) for o in opciones)]
    return '\r\n'.join(lineas) + '\r\n'


def analitico(metodo, z, carga, occ, excitado, unidades):
    t, alc = tarea(occ)
    lineas = [metodo, unidades, f' {z} ', f' {carga} ', f' {1 if excitado else 0}', t, alc]
    lineas += [f' {occ.get(s, 0)} ' for s in ORDEN_TABLA]
    return '\r\n'.join(lineas) + '\r\n'


def producto(plantilla, perturba_exp, perturba_coef, opciones, unidades):
    lineas = plantilla.split('\r\n')
    if lineas[-1] == '':
        lineas.pop()
    lineas[1] = unidades
    occ = fundamental(54)
    t, alc = tarea(occ)
    lineas[5], lineas[6] = t, alc
    n = int(lineas[10])
    for i in range(11, 11 + n):
        p, a, c = lineas[i].split()
        if perturba_exp:
            a = fmt(float(a) * (1 + rng.uniform(-0.03, 0.03)))
        lineas[i] = f'{p}  {a}  {c}'
    for i in range(11 + n, len(lineas) - 1):
        v = lineas[i].split()
        if perturba_coef:
            v = [x if float(x) == 0 else fmt(float(x) * (1 + rng.uniform(-0.02, 0.02))) for x in v]
        lineas[i] = '  '.join(v)
    lineas[-1] = '  '.join(str(o) for o in opciones)
    return '\r\n'.join(lineas) + '\r\n'


def opciones_aleatorias():
    r = rng.random()
    if r < 0.4:
        return [0] * 7
    if r < 0.55:
        return [1] * 7
    return [rng.randint(0, 1) for _ in range(7)]


def estado(z):
    """(charge, occupations, excited) for Z: neutral, cation or excited."""
    occ = fundamental(z)
    r = rng.random()
    if r < 0.4 or z == 1:
        return 0, occ, False
    if r < 0.7:
        k = rng.randint(1, min(3, z - 1))
        return k, quita_electrones(occ, k), False
    occ2, ok = excita(occ)
    return 0, occ2, ok


def escribe(salida, motor, i, texto):
    d = os.path.join(salida, motor)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, f'{i:03d}.Dat'), 'wb') as f:
        f.write(texto.encode('cp1252'))


def genera(salida):
    cuentas = {}
    # UHF: every Z neutral, then random states.
    n = 0
    for z in range(1, 55):
        escribe(salida, 'UHF', n, uhf(z, 0, fundamental(z), False, False, False, opciones_aleatorias(),
                              rng.choice(["Bohr", "Angs"]), "100  1E-07  0  0"))
        n += 1
    while n < 230:
        z = rng.randint(1, 54)
        carga, occ, exc = estado(z)
        dif = rng.random() < 0.25
        it = rng.choice(["100  1E-07  0  0", "100  1E-07  0  0", "60  1E-06  0.3  2", "200  1E-08  0.5  5"])
        escribe(salida, 'UHF', n, uhf(z, carga, occ, exc, rng.random() < 0.4, dif, opciones_aleatorias(),
                              rng.choice(["Bohr", "Angs"]), it))
        n += 1
    cuentas['UHF'] = n
    for motor, metodo in (("Tovin", "IND"), ("Kavro", "STO")):
        n = 0
        while n < 80:
            z = rng.randint(1, 54)
            carga, occ, exc = estado(z)
            escribe(salida, motor, n, analitico(metodo, z, carga, occ, exc, rng.choice(["Bohr", "Angs", " nm "])))
            n += 1
        cuentas[motor] = n
    for motor, caso in (("Morvik", "morvik_xe_dz"), ("Zelvar", "zelvar_xe_dz")):
        plantilla = open(os.path.join(FUENTES, 'tests/fixtures/dorados', caso, 'Dat'), 'rb').read().decode('cp1252')
        n = 0
        while n < 50:
            escribe(salida, motor, n, producto(plantilla, rng.random() < 0.6, rng.random() < 0.5, opciones_aleatorias(),
                                       rng.choice(["Bohr", "Angs"])))
            n += 1
        cuentas[motor] = n
    return cuentas



def sin_tiempos(b):
    """The lines that end in the seconds mark keep their label only."""
    out = []
    for linea in b.split(b'\r\n'):
        if linea.endswith(b'\xb4\xb4') and b':' in linea:
            linea = linea[:linea.index(b':') + 1] + b' (tiempo)'
        out.append(linea)
    return b'\r\n'.join(out)


def corre(programa, motor, entradas, salida):
    """Every input of one engine through one folder's library, in this process."""
    os.makedirs(salida, exist_ok=True)
    trabajo = tempfile.mkdtemp(prefix='compara_')
    shutil.copy(os.path.join(programa, 'idioma.lng'), trabajo)
    entrada = getattr(ctypes.CDLL(os.path.join(programa, f'lib{motor}.so')), motor)
    os.chdir(trabajo)
    for nombre in sorted(os.listdir(entradas)):
        for f in ('Res', 'Dib', 'COF'):
            if os.path.exists(f):
                os.remove(f)
        shutil.copy(os.path.join(entradas, nombre), 'Dat')
        entrada()
        with open(os.path.join(salida, nombre[:-4]), 'wb') as o:
            for f in ('Res', 'Dib', 'COF'):
                o.write(b'==== ' + f.encode() + b'\n')
                if os.path.exists(f):
                    o.write(sin_tiempos(open(f, 'rb').read()))
    shutil.rmtree(trabajo)


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == '--corre':
        corre(*sys.argv[2:6])
        return 0
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    viejo, nuevo = (os.path.abspath(a) for a in sys.argv[1:3])
    trabajo = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else tempfile.mkdtemp(prefix='compara_motores_')
    entradas = os.path.join(trabajo, 'entradas')
    if not os.path.isdir(entradas):
        genera(entradas)
    total = distintas = 0
    for motor in MOTORES:
        salidas = {}
        for nombre, programa in (('viejo', viejo), ('nuevo', nuevo)):
            salidas[nombre] = os.path.join(trabajo, nombre, motor)
            shutil.rmtree(salidas[nombre], ignore_errors=True)
            subprocess.run([sys.executable, os.path.abspath(__file__), '--corre', programa, motor,
                            os.path.join(entradas, motor), salidas[nombre]], check=True)
        for f in sorted(os.listdir(salidas['viejo'])):
            total += 1
            a = open(os.path.join(salidas['viejo'], f), 'rb').read()
            b_ruta = os.path.join(salidas['nuevo'], f)
            if not os.path.exists(b_ruta) or open(b_ruta, 'rb').read() != a:
                distintas += 1
                print(f'differs: {motor} {f}')
    print(f'compared {total} inputs, {distintas} differ ({trabajo})')
    return 1 if distintas else 0


if __name__ == '__main__':
    sys.exit(main())
